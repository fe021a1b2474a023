#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "formats/live_counts.h"

// The interval lines of a live stream, from the counters' totals and the datagrams' arrival
// times. Times are durations since the monitor started, so that tests give exact ones.
using LiveTime = std::chrono::nanoseconds;

struct IntervalFigures {
    LiveTime start{};
    LiveTime end{};
    LiveCounts counts;               // the interval's share of the totals
    std::uint64_t totalBitrate = 0;  // bits per second of every packet
    std::uint64_t netBitrate = 0;    // of the packets that are not null packets
    LiveTime longestGap{};           // the longest time without a datagram that ended in the
                                     // interval, or that lasts at its end
};

// Bits per second of count 188-byte packets over a duration; 0 for no duration.
std::uint64_t PacketBitrate(std::uint64_t count, LiveTime duration);

class IntervalAccount {
  public:
    explicit IntervalAccount(LiveTime length) : length_(length), end_(length) {}

    // A datagram arrived.
    void Arrival(LiveTime at);

    // Whether the interval has ended by now.
    bool Due(LiveTime now) const { return now >= end_; }

    // Closes the interval at its end with the counters' totals then, and starts the next.
    IntervalFigures Close(const LiveCounts& totals);

  private:
    LiveTime length_;
    LiveTime start_{};
    LiveTime end_;
    LiveTime lastArrival_{};  // the start, before any datagram
    LiveTime longestGap_{};
    LiveCounts atStart_;
};
