#pragma once

#include <cstdint>
#include <optional>

#include "tests/formats/ts_writer.h"

// A broadcast-like stream for the checks of time: one packet a millisecond (1.504 Mbit/s), so
// that packet N is at N ms. A PCR every 20 ms on the video PID 0x0100, a PAT at 1 and a PMT
// (PID 0x1000) at 2 ms past every 100, a video PES header with a PTS at 3 ms past every 40, a
// teletext PES header (PID 0x0102, no PTS) every 10 ms; video fills the rest. Each fault is
// off unless set.

// Milliseconds from..to-1.
struct Span {
    int from = 0;
    int to = 0;

    bool Holds(int ms) const { return ms >= from && ms < to; }
};

struct Timeline {
    int milliseconds = 3000;
    std::uint64_t pcrStart = 0;           // 27 MHz
    std::uint64_t ptsStart = 90000;       // 90 kHz
    Span patGap;                          // no PAT
    Span pmtOtherTable;                   // the PMT PID carries table_id 0x03 instead
    Span pcrGap;                          // no PCR
    std::optional<int> pcrJumpAt;         // from then on the PCR runs 2 s ahead
    bool jumpAnnounced = false;           // with the discontinuity_indicator
    Span ptsGap;                          // video PES headers without a PTS
    bool bFrames = false;                 // PTSs in decode order: I P B B
    Span teletextGap;                     // no teletext packets
    std::optional<int> scrambledAt;       // a scrambled video packet
    std::optional<int> counterSkippedAt;  // a video packet's counter jumps by 2
    std::optional<int> tripledAt;         // a video packet sent three times in a row
    std::optional<int> damagedAt;         // a video packet with the transport_error_indicator
    std::optional<int> strayAt;           // a packet on PID 0x0300, which no table names
    int sdtPeriod = 0;                    // an SDT actual this often (ms), none when 0
    std::optional<int> nullAt;            // null packets at this and every 100th ms after it,
                                          // their counters all 0
    std::optional<int> patPidPcrAt;       // a PCR on PID 0x0000 instead of what comes then
};

Bytes TimelineStream(const Timeline& timeline);

// A long timeline with a fault of each kind that takes the stream's clock to find: an SDT every
// 30 ms, a PCR jump, a lost video packet and a second without a PAT, in its second to fifth
// fifths.
Timeline LongTroubledTimeline(int milliseconds);
