#include "core/gf2_word_steps.h"

#include "core/cpu_features.h"
#include "core/gf2_word_steps_body.h"

Gf2WordSteps Gf2StepsOfTopWordsBaseline(Gf2TopWords first, Gf2TopWords second) {
    return StepsOfTopWords(first, second);
}

std::vector<Gf2StepsOfTopWords> Gf2StepsOfTopWordsVersions() {
    std::vector<Gf2StepsOfTopWords> versions{Gf2StepsOfTopWordsBaseline};
#ifdef QUILMAR_CRC_FOLDING
    if (DetectedCpuFeatures().lzcnt) {
        versions.push_back(Gf2StepsOfTopWordsLzcnt);
    }
#endif
    return versions;
}

Gf2StepsOfTopWords Gf2FastestStepsOfTopWords() {
    static const Gf2StepsOfTopWords fastest = Gf2StepsOfTopWordsVersions().back();
    return fastest;
}
