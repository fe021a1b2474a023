#include <unistd.h>

#include "runtime/stream_facts.h"

bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) == 1;
}
