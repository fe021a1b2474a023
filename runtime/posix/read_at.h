#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/console_text.h"
#include "runtime/input_parts.h"

// What one read of a file at an offset gave: count bytes, or the reason it failed.
struct ReadAtResult {
    std::size_t count = 0;
    std::string error;
};

// Reads into bytes from offset on, retrying a read the system interrupted. A file whose end comes
// before the bytes asked for shrank while it was read: its length was known when the reading began.
inline ReadAtResult ReadAt(int descriptor, std::span<std::uint8_t> bytes, std::uint64_t offset) {
    for (;;) {
        const ssize_t got =
            pread(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (got > 0) {
            return {static_cast<std::size_t>(got), {}};
        }
        if (got == 0) {
            return {0, kChangedWhileRead};
        }
        if (errno != EINTR) {
            return {0, LastStreamFailure()};
        }
    }
}
