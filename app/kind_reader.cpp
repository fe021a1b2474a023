#include "app/kind_reader.h"

namespace {

// Large enough that the judging, not the reading, sets the pace; small enough not to matter.
constexpr std::size_t kChunkSize = 1 << 20;

}  // namespace

KindReader::KindReader(const KindSource& source) : source_(source), chunk_(kChunkSize) {}

std::span<const std::uint8_t> KindReader::Next() {
    if (ended_) {
        return {};
    }
    const std::int64_t percent = source_.length > 0 ? done_ * readingShare_ / source_.length : 0;
    if (!KeepGoing(static_cast<std::int32_t>(percent))) {
        ended_ = true;
        return {};
    }
    const FileReading reading = source_.read(chunk_);
    if (!reading.failureReason.empty()) {
        // A read that the stop interrupted fails, but nothing went wrong with the file.
        if (KeepGoing(static_cast<std::int32_t>(percent))) {
            failure_ = reading.failureReason;
        }
        ended_ = true;
        return {};
    }
    // Fewer bytes than asked for mean the end of the file.
    ended_ = reading.count < chunk_.size();
    done_ += static_cast<std::int64_t>(reading.count);
    return std::span<const std::uint8_t>(chunk_).first(reading.count);
}

bool KindReader::KeepGoing(std::int32_t percent) {
    stopped_ = stopped_ || !source_.keepGoing(percent);
    return !stopped_;
}
