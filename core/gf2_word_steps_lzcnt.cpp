#include "core/gf2_word_steps.h"
#include "core/gf2_word_steps_body.h"

Gf2WordSteps Gf2StepsOfTopWordsLzcnt(Gf2TopWords first, Gf2TopWords second) {
    return StepsOfTopWords(first, second);
}
