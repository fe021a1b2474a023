#include "formats/rtp_sequence.h"

void RtpSequence::Take(std::uint16_t sequence) {
    if (!highest_) {
        highest_ = sequence;
        return;
    }
    // The distance forward, modulo 2^16: a small one is news, one just short of 2^16 is late.
    const std::uint16_t ahead = static_cast<std::uint16_t>(sequence - *highest_);
    if (ahead == 0) {
        ++counts_.reordered;
    } else if (ahead <= kRtpRestartJump) {
        counts_.lost += ahead - 1U;
        highest_ = sequence;
    } else if (ahead >= 0x10000 - kRtpRestartJump) {
        // A late packet was counted lost when the ones after it came: it is not lost after all.
        ++counts_.reordered;
        if (counts_.lost != 0) {
            --counts_.lost;
        }
    } else {
        ++counts_.restarts;
        highest_ = sequence;
    }
}
