#pragma once

#include <cstdint>
#include <optional>

// Follows the sequence numbers of an RTP stream: numbers missing, and packets that come after a
// later one (reordered, or sent again). A jump of more than kRtpRestartJump either way is a
// sender that started over, not a loss.

inline constexpr std::uint16_t kRtpRestartJump = 3000;

struct RtpSequenceCounts {
    std::uint64_t lost = 0;
    std::uint64_t reordered = 0;
    std::uint64_t restarts = 0;
};

class RtpSequence {
  public:
    void Take(std::uint16_t sequence);
    const RtpSequenceCounts& Counts() const { return counts_; }

  private:
    std::optional<std::uint16_t> highest_;
    RtpSequenceCounts counts_;
};
