#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "formats/psi_section.h"
#include "formats/scte35_cue.h"
#include "formats/ts_check_report.h"

// What reading a transport stream found: the facts a report prints, in stream order where order
// matters.

// The sections of one table on one PID, or of the table ids of a PID past the stream's listed
// rows when foldedIds is not 0 (tableId then means nothing). sections = crcOk + crcBad + noCrc +
// incomplete.
struct TableCounts {
    std::uint16_t pid = 0;
    std::uint8_t tableId = 0;
    std::uint16_t foldedIds = 0;  // how many table ids the row folds together
    std::uint64_t sections = 0;
    std::uint64_t crcOk = 0;
    std::uint64_t crcBad = 0;
    std::uint64_t noCrc = 0;
    std::uint64_t incomplete = 0;  // cut short, or with a section_length that cannot be
};

// What went wrong on one table PID, apart from CRCs.
struct PidTrouble {
    std::uint16_t pid = 0;
    std::uint64_t continuityJumps = 0;     // packets missing by the continuity counter
    std::uint64_t transportErrors = 0;     // packets with the transport_error_indicator set
    std::uint64_t scrambled = 0;           // packets skipped as scrambled
    std::uint64_t malformed = 0;           // adaptation fields longer than their packet
    std::uint64_t brokenLengths = 0;       // sections whose section_length cannot be
    std::uint64_t pointersPastPacket = 0;  // pointer_fields that point past their packet

    bool Any() const {
        const std::uint64_t all = continuityJumps + transportErrors + scrambled + malformed +
                                  brokenLengths + pointersPastPacket;
        return all != 0;
    }
};

// A section whose stored CRC is not the one computed.
struct BadSection {
    std::uint16_t pid = 0;
    std::uint8_t tableId = 0;
    std::uint64_t packet = 0;  // where the section starts, the first packet being 0
    std::uint64_t offset = 0;  // the byte offset of its table_id in the stream
    std::optional<LongFormFields> fields;
    SectionCrc crc;
    CrcMistake mistake;
};

// How many bad sections of a PID are not listed.
struct UnlistedBad {
    std::uint16_t pid = 0;
    std::uint64_t count = 0;
};

// The bad sections listed per PID, and in a whole stream, so that a report stays short however
// many PIDs a stream has; the rest are counted per PID.
inline constexpr std::size_t kListedBadPerPid = 10;
inline constexpr std::size_t kListedBadPerStream = 1000;

// The (PID, table id) rows listed in a stream: real streams have tens, and a stream with one table
// on each of its 8,192 PIDs has them all listed. Every later table id of a PID is counted in one
// row of that PID's other table ids.
inline constexpr std::size_t kListedTablesPerStream = 8192;

// A verified splice_info_section on a PID that a PMT declares as carrying SCTE-35 cues.
struct CueRecord {
    std::uint16_t pid = 0;
    std::uint64_t packet = 0;  // where the section starts
    std::uint64_t offset = 0;  // of its table_id
    std::optional<Ticks> time;
    SpliceInfo cue;
};

// The cues listed in a stream, as many as the bad sections: a decoded cue may hold kilobytes of
// descriptors, and memory stays bounded. The rest are counted.
inline constexpr std::size_t kListedCuesPerStream = 1000;

struct StreamReport {
    std::size_t packetSize = 0;            // 188, 192 or 204
    std::uint64_t packets = 0;             // whole packets read
    std::uint64_t skippedBytes = 0;        // before the first steady sync
    std::uint64_t syncLosses = 0;          // times the sync byte was missing where a packet starts
    std::uint64_t resyncBytes = 0;         // skipped to find the sync again
    std::uint64_t trailingBytes = 0;       // after the last whole packet
    std::vector<TableCounts> tables;       // by PID, then table id, the folded row last
    std::vector<PidTrouble> troubles;      // by PID, only PIDs with trouble
    std::vector<BadSection> badSections;   // in stream order, as many as the bounds above let
    std::vector<UnlistedBad> unlistedBad;  // by PID
    std::vector<CueRecord> cues;           // in stream order, as many as the bound lets
    std::uint64_t unlistedCues = 0;
    CheckReport checks;  // of TR 101 290, and the PIDs' rates
};

// The sums over all tables of a report.
TableCounts Totals(const StreamReport& report);
