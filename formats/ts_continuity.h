#pragma once

#include <cstdint>

// How the continuity_counter of a packet follows the one before it on its PID, counted as MPEG-2
// systems counts it: it goes up with each packet that has a payload, and only with those.

enum class Continuity {
    kNext,       // the counter went up by one, or the packet has no payload
    kDuplicate,  // the same counter again, once: the packet is sent twice
    kSameAgain,  // the same counter after a duplicate: a third copy, or 16 packets lost
    kAnnounced,  // a jump the discontinuity_indicator announces
    kJump,       // packets are missing
    kUnread,     // the packet is damaged or malformed: its counter says nothing
};

inline bool IsContinuityError(Continuity verdict) {
    return verdict == Continuity::kSameAgain || verdict == Continuity::kJump;
}

class ContinuityState {
  public:
    Continuity Follow(std::uint8_t counter, bool hasPayload, bool discontinuity) {
        if (!hasPayload) {
            return Continuity::kNext;
        }
        Continuity verdict = Continuity::kNext;
        if (hasLast_ && counter != ((last_ + 1) & 0x0F)) {
            if (discontinuity) {
                verdict = Continuity::kAnnounced;
            } else if (counter == last_) {
                verdict = duplicateSeen_ ? Continuity::kSameAgain : Continuity::kDuplicate;
            } else {
                verdict = Continuity::kJump;
            }
        }
        duplicateSeen_ = verdict == Continuity::kDuplicate || verdict == Continuity::kSameAgain;
        hasLast_ = true;
        last_ = counter;
        return verdict;
    }

    void LoseTrack() {
        hasLast_ = false;
        duplicateSeen_ = false;
    }

    std::uint8_t Last() const { return last_; }

  private:
    bool hasLast_ = false;
    bool duplicateSeen_ = false;
    std::uint8_t last_ = 0;
};
