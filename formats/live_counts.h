#pragma once

#include <cstdint>
#include <vector>

#include "formats/ts_report.h"

// The counters of a live stream: running totals from its start, and an interval's share of
// them as the difference of two totals. The stream's analysis (formats/ts_reader.h) fills the
// integrity counters; the receiving side fills the rest.
struct LiveCounts {
    std::uint64_t datagrams = 0;
    std::uint64_t packets = 0;      // whole transport stream packets received
    std::uint64_t nullPackets = 0;  // on PID 0x1FFF: stuffing that carries nothing
    std::uint64_t continuityErrors = 0;
    std::uint64_t transportErrors = 0;  // packets with the transport_error_indicator
    std::uint64_t syncLosses = 0;
    std::uint64_t crcErrors = 0;          // table sections whose CRC did not verify
    std::uint64_t priorityOneErrors = 0;  // of TR 101 290: the stream cannot be decoded
    std::uint64_t priorityTwoErrors = 0;  // of TR 101 290: the stream is not sound
    std::uint64_t localDrops = 0;         // datagrams the receiving system dropped
    std::uint64_t oddDatagrams = 0;       // not 1 to 7 whole packets, or a broken RTP header
    std::uint64_t rtpLost = 0;            // RTP sequence numbers missing
    std::uint64_t rtpReordered = 0;       // RTP datagrams that came after a later one
    std::uint64_t srtLost = 0;            // SRT's own counters: packets missing at the receiver,
    std::uint64_t srtRetransmitted = 0;   // received again after a loss,
    std::uint64_t srtDropped = 0;         // and too late to be passed on

    LiveCounts operator-(const LiveCounts& earlier) const;
    bool operator==(const LiveCounts&) const = default;
};

// The integrity counters of an analysis so far: continuity and the transport_error_indicator
// on every PID, as the checks of TR 101 290 count them.
struct AnalysisCounts {
    std::uint64_t continuityErrors = 0;
    std::uint64_t transportErrors = 0;
    std::uint64_t syncLosses = 0;
    std::uint64_t crcErrors = 0;
    std::uint64_t priorityOneErrors = 0;
    std::uint64_t priorityTwoErrors = 0;
};

AnalysisCounts CountsOfReport(const StreamReport& report);

// The continuity errors of each PID so far, by PID, only PIDs with any.
struct PidCount {
    std::uint16_t pid = 0;
    std::uint64_t count = 0;
    bool operator==(const PidCount&) const = default;
};

std::vector<PidCount> ContinuityByPid(const StreamReport& report);

// later - earlier, PID by PID, only PIDs whose count grew.
std::vector<PidCount> PidCountsSince(const std::vector<PidCount>& later,
                                     const std::vector<PidCount>& earlier);
