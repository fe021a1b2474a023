#include <cerrno>
#include <cstring>

#include "runtime/console_text.h"

void SetStdoutBinary() {}

std::string WriteText(std::FILE* stream, std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
        return LastStreamFailure();
    }
    return {};
}

std::string LastStreamFailure() {
    const int error = errno;
    errno = 0;
    return std::strerror(error);
}

bool NamesMayHoldBackslash() {
    return true;
}
