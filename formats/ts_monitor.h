#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/psi_ids.h"
#include "formats/psi_program.h"
#include "formats/section_assembler.h"
#include "formats/ts_check_report.h"
#include "formats/ts_clock.h"
#include "formats/ts_continuity.h"
#include "formats/ts_packet.h"

// The checks of ETSI TR 101 290 over one stream and the rates of its PIDs, fed every packet as it
// is read. Every packet costs a few loads (its PID's count, continuity and last place); only the
// packets that carry a PCR or a PES header, and the sections, cost more.

struct CheckLimits {
    Ticks pcr = 40 * kTicksPerMillisecond;  // DVB's PCR interval; MPEG-2 systems allows 100 ms
    Ticks pts = 700 * kTicksPerMillisecond;
    Ticks pidTimeout = 5 * kTicksPerSecond;
};

class StreamMonitor {
  public:
    explicit StreamMonitor(const CheckLimits& limits);
    ~StreamMonitor();
    StreamMonitor(const StreamMonitor&) = delete;
    StreamMonitor& operator=(const StreamMonitor&) = delete;

    // A packet whose sync byte is at offset, numbered from 0, and its first kTsHeaderSize bytes
    // (header), which are all that most packets need read. Says how its continuity_counter
    // follows its PID's last.
    Continuity Packet(const std::uint8_t* header, const std::uint8_t* packet, std::uint64_t number,
                      std::uint64_t offset);

    // A whole section on a table PID, and whether its CRC was bad.
    void Section(std::uint16_t pid, std::span<const std::uint8_t> section,
                 const SectionStart& start, bool crcBad);

    // A verified PAT, PMT or CAT section that differs from the last of its PID: what it names.
    void Learn(std::uint16_t pid, std::span<const std::uint8_t> section, std::uint64_t offset);

    // A PID the user names as carrying tables.
    void Reference(std::uint16_t pid);

    // The sync byte was missing at offset; then, found again after skipping bytes.
    void SyncLost(std::uint64_t number, std::uint64_t offset);
    void SyncFound(std::uint64_t skipped, std::size_t packetSize);

    // Whether a PMT declares the PID as carrying SCTE-35 cues.
    bool IsCuePid(std::uint16_t pid) const;

    // The time of a byte from the start of the stream, once the stream clock runs.
    std::optional<Ticks> Time(std::uint64_t offset) const;

    // The stream ends at offset.
    void Finish(std::uint64_t endOffset);

    // The counts that the reader keeps feed their checks: the sync losses and the bad CRCs.
    CheckReport Report(std::uint64_t syncLosses, std::uint64_t crcBad) const;

  private:
    static constexpr std::size_t kPidCount = 8192;
    static constexpr double kBitsPerPacket = kTsPacketSize * 8;  // rates count 188 bytes a packet

    struct PcrTrack {
        ProgramClock clock;
        std::optional<Ticks> maxInterval;
    };
    struct TableMark;

    struct PidFlow {
        // Read with every packet.
        std::uint64_t packets = 0;
        std::uint64_t lastOffset = 0;  // of its last packet, or where a PMT declared it
        ContinuityState continuity;
        std::uint32_t epoch = 0;
        bool watched = false;     // a PMT declares it, and it must not pause: PID_error
        bool ptsWatched = false;  // its PES headers must carry a PTS often enough: PTS_error
        // Read now and then.
        bool referenced = false;  // a table or the user names it
        bool pmt = false;         // a PAT names it as a program's PMT PID
        bool programPcr = false;  // a PMT names it as its PCR_PID
        bool ca = false;          // a CAT or PMT names it as an EMM or ECM PID
        bool cue = false;         // a PMT declares it as carrying SCTE-35 cues
        std::optional<std::uint8_t> streamType;
        std::string_view what;
        std::optional<std::uint64_t> tableMark;  // where its last PMT started
        std::optional<std::uint64_t> ptsMark;    // where its last PTS came
        std::uint64_t firstPacket = 0;
        std::uint64_t firstOffset = 0;
        std::uint64_t windowPackets = 0;  // its packets before the window
        std::optional<double> peak;       // bits per second
    };

    // Every packet that starts a unit, has an adaptation field or the transport_error_indicator,
    // is scrambled or needs its PID's gap or counter looked at: all but video's continuation.
    Continuity FullPacket(const std::uint8_t* packet, std::uint64_t number, std::uint64_t offset);

    // Counts an error of a check; returns its first occurrence to be filled in when this is it.
    CheckOccurrence* Count(CheckId id, std::optional<std::uint16_t> pid, std::uint64_t number,
                           std::uint64_t offset);
    CheckOccurrence Occurrence(std::uint64_t number, std::uint64_t offset,
                               std::optional<std::uint16_t> pid, std::string seen) const;
    // An occurrence at offset of what must come every limit; mark is where the last came.
    void Interval(CheckId id, std::uint16_t pid, std::optional<std::uint64_t>& mark,
                  std::uint64_t number, std::uint64_t offset, Ticks limit, const char* what);
    // The same from mark to the end of the stream; a PID's own gap when what is nullptr.
    void IntervalToEnd(CheckId id, std::uint16_t pid, std::uint64_t mark, Ticks limit,
                       const char* what);

    void FirstPacket(PidFlow& flow, std::uint16_t pid, std::uint64_t number, std::uint64_t offset);
    void Gap(PidFlow& flow, std::uint16_t pid, std::uint64_t number, std::uint64_t offset);
    void Pcr(const std::uint8_t* packet, std::uint16_t pid, std::uint64_t number,
             std::uint64_t offset, bool discontinuity);
    void StreamClockTick(std::uint64_t offset);
    void CloseWindow(Ticks now);
    void Scrambled(std::uint16_t pid, std::uint64_t number, std::uint64_t offset);
    void ContinuityError(Continuity verdict, std::uint8_t last, std::uint8_t counter,
                         std::uint16_t pid, std::uint64_t number, std::uint64_t offset);
    void LearnPmt(std::uint16_t pid, std::span<const std::uint8_t> section, std::uint64_t offset);
    // limit: the row of the SI table's limits.
    void SiSection(std::size_t limit, std::uint16_t pid, std::span<const std::uint8_t> section,
                   const SectionStart& start);
    void CountSyncLoss(std::uint64_t skipped);
    StreamTiming Timing() const;
    std::vector<PidSummary> Pids(const StreamTiming& timing) const;
    std::string WhatPid(std::uint16_t pid) const;

    CheckLimits limits_;
    std::vector<PidFlow> flows_;              // one per PID
    std::vector<std::uint16_t> seen_;         // the PIDs with packets, as they came
    std::vector<std::uint16_t> pmtPids_;      // the PMT PIDs the PATs named
    std::vector<std::uint16_t> watchedPids_;  // the elementary streams the PMTs declared
    std::map<std::uint16_t, std::vector<std::uint16_t>> declared_;  // by PMT PID, the last
    std::map<std::uint16_t, PcrTrack> pcrs_;                        // the PIDs that carry PCRs
    std::optional<std::uint16_t> clockPid_;  // the first of them: its PCRs are the stream clock
    const ProgramClock* clock_ = nullptr;    // its clock
    std::optional<Ticks> origin_;            // the clock's time of the first packet, once known
    bool anyPacket_ = false;
    std::uint64_t firstOffset_ = 0;        // of the first packet
    bool programPcrNamed_ = false;         // a PMT named a PCR_PID
    std::uint64_t gapBytes_ = UINT64_MAX;  // a PID's gap of fewer bytes is no PID_error
    Ticks windowStart_ = 0;                // of the rates' window, from the first packet
    std::uint32_t epoch_ = 0;              // goes up with each lost sync
    std::uint64_t packets_ = 0;
    std::uint64_t lastPacketOffset_ = 0;
    std::uint64_t endOffset_ = 0;

    std::optional<std::uint64_t> patMark_;  // where the last PAT started
    bool catSeen_ = false;
    std::optional<CheckOccurrence> firstScrambled_;
    std::map<std::uint32_t, TableMark> siMarks_;  // by PID, table_id and table_id_extension
    std::optional<CheckOccurrence> syncLost_;     // while the sync is lost
    std::optional<CheckOccurrence> firstSyncByteError_;
    std::optional<CheckOccurrence> firstBadCrc_;
    std::array<CheckResult, kCheckCount> checks_;
};

// The packets that only continue a PES packet, most of a stream, are counted and followed here
// without a call.
inline Continuity StreamMonitor::Packet(const std::uint8_t* header, const std::uint8_t* packet,
                                        std::uint64_t number, std::uint64_t offset) {
    const std::uint16_t pid = TsPacketPid(header);
    PidFlow& flow = flows_[pid];
    if ((header[1] & 0xC0) != 0 || (header[3] & 0xE0) != 0 || flow.packets == 0 ||
        flow.epoch != epoch_ || pid == kNullPid ||
        (flow.watched && offset - flow.lastOffset > gapBytes_)) {
        return FullPacket(packet, number, offset);
    }
    ++flow.packets;
    flow.lastOffset = offset;
    packets_ = number + 1;
    lastPacketOffset_ = offset;
    const std::uint8_t last = flow.continuity.Last();
    const std::uint8_t counter = header[3] & 0x0F;
    const Continuity verdict = flow.continuity.Follow(counter, (header[3] & 0x10) != 0, false);
    if (IsContinuityError(verdict)) {
        ContinuityError(verdict, last, counter, pid, number, offset);
    }
    return verdict;
}
