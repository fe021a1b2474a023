#include <sys/stat.h>
#include <unistd.h>

#include "runtime/stream_facts.h"

bool IsTerminal(std::FILE* stream) {
    return isatty(fileno(stream)) == 1;
}

std::optional<std::uint64_t> RegularFileSize(std::FILE* stream) {
    struct stat facts {};
    if (fstat(fileno(stream), &facts) != 0 || !S_ISREG(facts.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(facts.st_size);
}
