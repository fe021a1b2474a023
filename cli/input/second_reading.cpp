#include "cli/input/second_reading.h"

#include <utility>

#include "cli/input/named_input.h"
#include "core/crc32.h"
#include "core/crc_engine.h"

SecondReading::SecondReading(std::string name, bool keep)
    : name_(std::move(name)), crc_(kCrcStart) {
    if (keep) {
        kept_.emplace();
    }
}

void SecondReading::Note(std::span<const std::uint8_t> bytes) {
    crc_ = MsbCrcUpdate(crc_, bytes);
    if (kept_) {
        kept_->append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
}

std::string SecondReading::Replay(
    const std::function<bool(std::span<const std::uint8_t>)>& take) const {
    if (kept_) {
        take(std::span(reinterpret_cast<const std::uint8_t*>(kept_->data()), kept_->size()));
        return {};
    }
    std::uint32_t crc = kCrcStart;
    const InputReading reading = ReadInput(name_, 0, [&](std::span<const std::uint8_t> bytes) {
        crc = MsbCrcUpdate(crc, bytes);
        return take(bytes);
    });
    if (!reading.error.empty()) {
        return reading.error;
    }
    return crc == crc_ ? "" : "the file changed while it was read";
}
