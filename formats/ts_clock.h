#pragma once

#include <cstdint>
#include <optional>

// The time of a transport stream from the PCRs of one PID: 27 MHz ticks counted from its first
// PCR, carried on across wraps of the PCR and across new time bases, and the time of any byte
// from its distance to the last PCR at the rate between the last two.

using Ticks = std::int64_t;  // of the 27 MHz system clock
inline constexpr Ticks kTicksPerSecond = 27'000'000;
inline constexpr Ticks kTicksPerMillisecond = kTicksPerSecond / 1000;

// program_clock_reference_base counts 2^33 periods of 300 ticks, about 26.5 hours, then wraps.
inline constexpr std::uint64_t kPcrCycle = (std::uint64_t{1} << 33) * 300;

// The PCR difference MPEG-2 systems allows between two PCRs of one time base.
inline constexpr Ticks kLargestPcrStep = 100 * kTicksPerMillisecond;

// What a PCR says of the one before it on its PID.
struct PcrStep {
    bool first = true;     // there was none before, or none since the sync was lost
    Ticks difference = 0;  // from the previous PCR's value, across a wrap; may be negative
    Ticks interval = 0;    // the time since the previous PCR: the difference within one time
                           // base, otherwise the bytes between them at the rate before
    bool jump = false;     // the difference is outside 0 to kLargestPcrStep without a
                           // discontinuity_indicator
};

class ProgramClock {
  public:
    // A PCR (base * 300 + extension) whose packet starts at offset. discontinuity: the packet's
    // discontinuity_indicator starts a new time base.
    PcrStep Take(std::uint64_t pcr, std::uint64_t offset, bool discontinuity);

    // Bytes are missing: the next PCR cannot be compared with the last.
    void LoseTrack() { tracked_ = false; }

    // The time of the byte at offset since the first PCR, once two PCRs gave a rate.
    std::optional<Ticks> TimeAt(std::uint64_t offset) const;

    // The bytes per second over all the PCRs taken, once two gave a rate.
    std::optional<double> AverageBytesPerSecond() const;

    bool HasRate() const { return bytesPerTick_ > 0; }
    double BytesPerTick() const { return bytesPerTick_; }

  private:
    bool started_ = false;
    bool tracked_ = false;
    std::uint64_t lastPcr_ = 0;
    std::uint64_t lastOffset_ = 0;
    std::uint64_t firstOffset_ = 0;
    Ticks lastTime_ = 0;
    double bytesPerTick_ = 0;  // between the last two PCRs of one time base
};
