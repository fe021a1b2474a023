#include "formats/ts_clock.h"

#include <cmath>

namespace {

// The difference of two PCRs as the shorter way round the wrap.
Ticks PcrDifference(std::uint64_t from, std::uint64_t to) {
    const std::uint64_t forward = (to + kPcrCycle - from) % kPcrCycle;
    return forward < kPcrCycle / 2 ? static_cast<Ticks>(forward)
                                   : static_cast<Ticks>(forward) - static_cast<Ticks>(kPcrCycle);
}

}  // namespace

PcrStep ProgramClock::Take(std::uint64_t pcr, std::uint64_t offset, bool discontinuity) {
    PcrStep step;
    if (!started_ || (!tracked_ && !HasRate())) {
        // Without a rate, a PCR after lost bytes can only start the clock again.
        started_ = true;
        firstOffset_ = offset;
        lastTime_ = 0;
    } else {
        step.first = !tracked_;
        step.difference = PcrDifference(lastPcr_, pcr);
        const bool sameBase = tracked_ && !discontinuity;
        const bool plausible = step.difference >= 0 && step.difference <= kLargestPcrStep;
        step.jump = sameBase && !plausible;
        if (sameBase && plausible) {
            step.interval = step.difference;
            if (step.difference > 0) {
                bytesPerTick_ = static_cast<double>(offset - lastOffset_) /
                                static_cast<double>(step.difference);
            }
        } else {
            // A new time base, or a PCR that cannot be one of the old: the bytes tell the time.
            step.interval = HasRate() ? *TimeAt(offset) - lastTime_ : 0;
        }
        lastTime_ += step.interval;
    }
    tracked_ = true;
    lastPcr_ = pcr;
    lastOffset_ = offset;
    return step;
}

std::optional<Ticks> ProgramClock::TimeAt(std::uint64_t offset) const {
    if (!HasRate()) {
        return std::nullopt;
    }
    const double bytes = static_cast<double>(offset) - static_cast<double>(lastOffset_);
    return lastTime_ + std::llround(bytes / bytesPerTick_);
}

std::optional<double> ProgramClock::AverageBytesPerSecond() const {
    if (!HasRate() || lastTime_ <= 0) {
        return std::nullopt;
    }
    return static_cast<double>(lastOffset_ - firstOffset_) * kTicksPerSecond /
           static_cast<double>(lastTime_);
}
