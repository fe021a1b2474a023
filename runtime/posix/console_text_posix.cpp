#include <cerrno>
#include <cstring>

#include "runtime/console_text.h"

FileForReading OpenForReading(const std::string& name) {
    if (std::FILE* stream = std::fopen(name.c_str(), "rb")) {
        return {stream, {}, false};
    }
    const bool missing = errno == ENOENT;
    return {nullptr, LastStreamFailure(), missing};
}

StreamReading ReadStream(std::FILE* stream, std::span<std::uint8_t> destination) {
    StreamReading reading{std::fread(destination.data(), 1, destination.size(), stream), {}};
    if (reading.count < destination.size() && std::ferror(stream)) {
        reading.failureReason = LastStreamFailure();
    }
    return reading;
}

void SetStdinBinary() {}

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
