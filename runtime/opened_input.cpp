#include "runtime/opened_input.h"

#include <algorithm>
#include <utility>

OpenedInput::OpenedInput(OpenedInput&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      owned_(other.owned_),
      length_(other.length_),
      failureReason_(std::move(other.failureReason_)),
      missing_(other.missing_) {}

std::string OpenedInput::Skip(std::uint64_t count, std::span<std::uint8_t> chunk) {
    if (count == 0) {
        return {};
    }
    if (Length()) {
        return SeekAhead(count);
    }
    while (count != 0) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, chunk.size()));
        const Reading reading = Read(chunk.first(wanted));
        if (reading.count == 0) {
            return reading.failureReason;
        }
        count -= reading.count;
    }
    return {};
}
