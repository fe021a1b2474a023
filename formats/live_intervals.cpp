#include "formats/live_intervals.h"

#include <algorithm>

#include "formats/ts_packet.h"

std::uint64_t PacketBitrate(std::uint64_t count, LiveTime duration) {
    if (duration.count() <= 0) {
        return 0;
    }
    // In long double, so that a day of 10 Gbit/s does not overflow and whole figures stay whole.
    const long double bits = static_cast<long double>(count) * kTsPacketSize * 8;
    return static_cast<std::uint64_t>(bits * 1e9L / static_cast<long double>(duration.count()));
}

void IntervalAccount::Arrival(LiveTime at) {
    longestGap_ = std::max(longestGap_, at - lastArrival_);
    lastArrival_ = at;
}

IntervalFigures IntervalAccount::Close(const LiveCounts& totals) {
    IntervalFigures figures;
    figures.start = start_;
    figures.end = end_;
    figures.counts = totals - atStart_;
    figures.totalBitrate = PacketBitrate(figures.counts.packets, length_);
    figures.netBitrate =
        PacketBitrate(figures.counts.packets - figures.counts.nullPackets, length_);
    figures.longestGap = std::max(longestGap_, end_ - lastArrival_);
    atStart_ = totals;
    start_ = end_;
    end_ += length_;
    longestGap_ = {};
    return figures;
}
