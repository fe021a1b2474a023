#include "formats/ts_monitor.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "formats/pes_header.h"
#include "formats/psi_ids.h"
#include "formats/psi_section.h"
#include "formats/psi_tables.h"
#include "formats/ts_packet.h"

namespace {

constexpr Ticks kTableInterval = 500 * kTicksPerMillisecond;  // of the PAT and each PMT
constexpr Ticks kRateWindow = kTicksPerSecond;

// The longest intervals of the SI tables of ETSI TS 101 211 (4.4), on their PIDs, per sub-table;
// and the shortest between two sections of one sub-table, of EN 300 468 (5.1.4).
struct SiLimit {
    std::uint16_t pid;
    std::uint8_t tableId;
    Ticks longest;
    const char* name;
};
constexpr SiLimit kSiLimits[] = {
    {0x0010, 0x40, 10 * kTicksPerSecond, "NIT actual"},
    {0x0011, 0x42, 2 * kTicksPerSecond, "SDT actual"},
    {0x0011, 0x46, 10 * kTicksPerSecond, "SDT other"},
    {0x0011, 0x4A, 10 * kTicksPerSecond, "BAT"},
    {0x0012, 0x4E, 2 * kTicksPerSecond, "EIT present/following actual"},
    {0x0012, 0x4F, 10 * kTicksPerSecond, "EIT present/following other"},
    {0x0014, 0x70, 30 * kTicksPerSecond, "TDT"},
    {0x0014, 0x73, 30 * kTicksPerSecond, "TOT"},
};
constexpr Ticks kShortestSiGap = 25 * kTicksPerMillisecond;
// Sub-tables followed at most: a stream's EIT names a few per service.
constexpr std::size_t kSiMarksKept = 4096;

// The row of kSiLimits of a table on a PID, if it has one.
std::optional<std::size_t> SiLimitOf(std::uint16_t pid, std::uint8_t tableId) {
    for (std::size_t row = 0; row < std::size(kSiLimits); ++row) {
        if (kSiLimits[row].pid == pid && kSiLimits[row].tableId == tableId) {
            return row;
        }
    }
    return std::nullopt;
}

// The PIDs that need no table to name them: those of the tables of MPEG-2 systems and DVB, the
// ATSC base PID and the null packets.
bool IsReservedPid(std::uint16_t pid) {
    return pid <= 0x001F || pid == 0x1FFB || pid == kNullPid;
}

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::uint64_t LoadPcr(const std::uint8_t* packet) {
    const std::uint64_t base = (std::uint64_t{packet[6]} << 25) | (std::uint64_t{packet[7]} << 17) |
                               (std::uint64_t{packet[8]} << 9) | (std::uint64_t{packet[9]} << 1) |
                               (packet[10] >> 7);
    const std::uint64_t extension = ((std::uint64_t{packet[10]} & 0x01) << 8) | packet[11];
    return base * 300 + extension;
}

}  // namespace

struct StreamMonitor::TableMark {
    std::size_t limit = 0;  // the row of kSiLimits
    std::uint16_t pid = 0;
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

StreamMonitor::StreamMonitor(const CheckLimits& limits) : limits_(limits), flows_(kPidCount) {
    for (std::size_t id = 0; id < kCheckCount; ++id) {
        checks_[id].id = static_cast<CheckId>(id);
    }
}

StreamMonitor::~StreamMonitor() = default;

Continuity StreamMonitor::FullPacket(const std::uint8_t* packet, std::uint64_t number,
                                     std::uint64_t offset) {
    const std::uint16_t pid = TsPacketPid(packet);
    PidFlow& flow = flows_[pid];
    if (flow.watched && offset - flow.lastOffset > gapBytes_) {
        Gap(flow, pid, number, offset);
    }
    if (flow.packets++ == 0) {
        FirstPacket(flow, pid, number, offset);
    }
    flow.lastOffset = offset;
    packets_ = number + 1;
    lastPacketOffset_ = offset;
    if (flow.epoch != epoch_) {
        flow.epoch = epoch_;
        flow.continuity.LoseTrack();
    }
    if ((packet[1] & 0x80) != 0) {
        if (CheckOccurrence* first = Count(CheckId::kTransportError, pid, number, offset)) {
            first->seen = "transport_error_indicator set";
        }
        flow.continuity.LoseTrack();
        return Continuity::kUnread;
    }
    const std::uint8_t control = packet[3];
    bool discontinuity = false;
    std::size_t payloadStart = 4;
    if ((control & 0x20) != 0) {
        const std::size_t length = packet[4];
        if (length > kTsPacketSize - 5) {
            flow.continuity.LoseTrack();
            return Continuity::kUnread;
        }
        payloadStart += 1 + length;
        if (length > 0) {
            discontinuity = (packet[5] & 0x80) != 0;
            if (length >= 7 && (packet[5] & 0x10) != 0) {
                Pcr(packet, pid, number, offset, discontinuity);
            }
        }
    }
    if ((control & 0xC0) != 0) {
        Scrambled(pid, number, offset);
    }
    if (pid == kNullPid) {
        return Continuity::kNext;
    }
    const std::uint8_t last = flow.continuity.Last();
    const bool hasPayload = (control & 0x10) != 0;
    const Continuity verdict = flow.continuity.Follow(control & 0x0F, hasPayload, discontinuity);
    if (IsContinuityError(verdict)) {
        ContinuityError(verdict, last, control & 0x0F, pid, number, offset);
    }
    if ((packet[1] & 0x40) != 0 && flow.ptsWatched && hasPayload &&
        verdict != Continuity::kDuplicate) {
        if (CarriesPts({packet + payloadStart, kTsPacketSize - payloadStart})) {
            Interval(CheckId::kPtsError, pid, flow.ptsMark, number, offset, limits_.pts, "PTS");
        }
    }
    return verdict;
}

void StreamMonitor::Section(std::uint16_t pid, std::span<const std::uint8_t> section,
                            const SectionStart& start, bool crcBad) {
    if (crcBad) {
        if (!firstBadCrc_) {
            firstBadCrc_ = Occurrence(start.packet, start.offset, pid,
                                      TableLabel(section[0]) + " whose CRC_32 does not verify");
        }
        return;
    }
    const std::uint8_t tableId = section[0];
    if (pid == kPatPid) {
        if (tableId == kPatId) {
            Interval(CheckId::kPatError2, pid, patMark_, start.packet, start.offset, kTableInterval,
                     "PAT");
        } else if (CheckOccurrence* first =
                       Count(CheckId::kPatError2, pid, start.packet, start.offset)) {
            first->seen = "table_id " + Hex(tableId, 2) + " on the PAT's PID";
        }
    }
    if (pid == kCatPid) {
        if (tableId == kCatId) {
            catSeen_ = true;
        } else if (CheckOccurrence* first =
                       Count(CheckId::kCatError, pid, start.packet, start.offset)) {
            first->seen = "table_id " + Hex(tableId, 2) + " on the CAT's PID";
        }
    }
    PidFlow& flow = flows_[pid];
    if (flow.pmt && tableId == kPmtId) {
        Interval(CheckId::kPmtError2, pid, flow.tableMark, start.packet, start.offset,
                 kTableInterval, "PMT");
    }
    if (const std::optional<std::size_t> limit = SiLimitOf(pid, tableId)) {
        SiSection(*limit, pid, section, start);
    }
}

void StreamMonitor::Learn(std::uint16_t pid, std::span<const std::uint8_t> section,
                          std::uint64_t offset) {
    if (pid == kPatPid && section[0] == kPatId) {
        for (const PatProgram& program : ReadPatPrograms(section)) {
            PidFlow& flow = flows_[program.pid];
            flow.referenced = true;
            if (program.number != 0 && !flow.pmt) {
                flow.pmt = true;
                flow.tableMark = offset;
                pmtPids_.push_back(program.pid);
            }
        }
    } else if (pid == kCatPid && section[0] == kCatId) {
        for (const std::uint16_t emm : CatPids(section)) {
            flows_[emm].referenced = flows_[emm].ca = true;
        }
    } else if (section[0] == kPmtId) {
        LearnPmt(pid, section, offset);
    }
}

bool StreamMonitor::IsCuePid(std::uint16_t pid) const {
    return flows_[pid].cue;
}

void StreamMonitor::Reference(std::uint16_t pid) {
    flows_[pid].referenced = true;
}

void StreamMonitor::SyncLost(std::uint64_t number, std::uint64_t offset) {
    ++epoch_;
    for (auto& [pid, track] : pcrs_) {
        track.clock.LoseTrack();
    }
    if (!firstSyncByteError_) {
        firstSyncByteError_ =
            Occurrence(number, offset, std::nullopt, "no sync byte where a packet starts");
    }
    syncLost_ = Occurrence(number, offset, std::nullopt, {});
}

void StreamMonitor::SyncFound(std::uint64_t skipped, std::size_t packetSize) {
    // One damaged sync byte skips one packet; more mean the sync was lost.
    if (syncLost_ && skipped != packetSize) {
        CountSyncLoss(skipped);
    }
    syncLost_.reset();
}

void StreamMonitor::Finish(std::uint64_t endOffset) {
    endOffset_ = endOffset;
    if (syncLost_) {
        CountSyncLoss(endOffset - syncLost_->offset);
        syncLost_.reset();
    }
    if (anyPacket_) {
        IntervalToEnd(CheckId::kPatError2, kPatPid, patMark_.value_or(firstOffset_), kTableInterval,
                      "PAT");
    }
    for (const std::uint16_t pid : pmtPids_) {
        IntervalToEnd(CheckId::kPmtError2, pid, *flows_[pid].tableMark, kTableInterval, "PMT");
    }
    for (const auto& [key, mark] : siMarks_) {
        const SiLimit& limit = kSiLimits[mark.limit];
        IntervalToEnd(CheckId::kSiRepetitionError, mark.pid, mark.start, limit.longest, limit.name);
    }
    for (const std::uint16_t pid : watchedPids_) {
        const PidFlow& flow = flows_[pid];
        if (flow.watched) {
            IntervalToEnd(CheckId::kPidError, pid, flow.lastOffset, limits_.pidTimeout, nullptr);
        }
        if (flow.ptsWatched && flow.ptsMark) {
            IntervalToEnd(CheckId::kPtsError, pid, *flow.ptsMark, limits_.pts, "PTS");
        }
    }
    if (firstScrambled_ && !catSeen_) {
        CheckResult& cat = checks_[static_cast<std::size_t>(CheckId::kCatError)];
        if (cat.count++ == 0) {
            cat.first = firstScrambled_;
        }
    }
    for (const std::uint16_t pid : seen_) {
        if (!flows_[pid].referenced && !IsReservedPid(pid)) {
            const PidFlow& flow = flows_[pid];
            if (CheckOccurrence* first =
                    Count(CheckId::kUnreferencedPid, pid, flow.firstPacket, flow.firstOffset)) {
                first->seen = "not named by the PAT, a PMT or the CAT";
            }
        }
    }
}

CheckOccurrence* StreamMonitor::Count(CheckId id, std::optional<std::uint16_t> pid,
                                      std::uint64_t number, std::uint64_t offset) {
    CheckResult& result = checks_[static_cast<std::size_t>(id)];
    if (result.count++ != 0) {
        return nullptr;
    }
    result.first = Occurrence(number, offset, pid, {});
    return &*result.first;
}

CheckOccurrence StreamMonitor::Occurrence(std::uint64_t number, std::uint64_t offset,
                                          std::optional<std::uint16_t> pid,
                                          std::string seen) const {
    CheckOccurrence occurrence;
    occurrence.packet = number;
    occurrence.offset = offset;
    occurrence.time = Time(offset);
    occurrence.pid = pid;
    occurrence.seen = std::move(seen);
    return occurrence;
}

std::optional<Ticks> StreamMonitor::Time(std::uint64_t offset) const {
    if (!origin_) {
        return std::nullopt;
    }
    return *clock_->TimeAt(offset) - *origin_;
}

void StreamMonitor::Interval(CheckId id, std::uint16_t pid, std::optional<std::uint64_t>& mark,
                             std::uint64_t number, std::uint64_t offset, Ticks limit,
                             const char* what) {
    if (mark && origin_) {
        const Ticks interval = *Time(offset) - *Time(*mark);
        if (interval > limit) {
            if (CheckOccurrence* first = Count(id, pid, number, offset)) {
                first->seen = std::string(what) + " interval";
                first->value = interval;
                first->limit = limit;
            }
        }
    }
    mark = offset;
}

void StreamMonitor::IntervalToEnd(CheckId id, std::uint16_t pid, std::uint64_t mark, Ticks limit,
                                  const char* what) {
    if (!origin_) {
        return;
    }
    const Ticks interval = *Time(endOffset_) - *Time(mark);
    if (interval <= limit) {
        return;
    }
    if (CheckOccurrence* first = Count(id, pid, packets_ - 1, lastPacketOffset_)) {
        first->seen = what == nullptr ? "no packet for" : std::string(what) + " interval";
        first->value = interval;
        first->toEnd = true;
        first->limit = limit;
    }
}

void StreamMonitor::FirstPacket(PidFlow& flow, std::uint16_t pid, std::uint64_t number,
                                std::uint64_t offset) {
    seen_.push_back(pid);
    flow.firstPacket = number;
    flow.firstOffset = offset;
    if (flow.ptsWatched && !flow.ptsMark) {
        flow.ptsMark = offset;
    }
    if (!anyPacket_) {
        anyPacket_ = true;
        firstOffset_ = offset;
    }
}

void StreamMonitor::Gap(PidFlow& flow, std::uint16_t pid, std::uint64_t number,
                        std::uint64_t offset) {
    const Ticks gap = *Time(offset) - *Time(flow.lastOffset);
    if (gap <= limits_.pidTimeout) {
        return;
    }
    if (CheckOccurrence* first = Count(CheckId::kPidError, pid, number, offset)) {
        first->seen = "no packet for";
        first->value = gap;
        first->limit = limits_.pidTimeout;
    }
}

void StreamMonitor::Pcr(const std::uint8_t* packet, std::uint16_t pid, std::uint64_t number,
                        std::uint64_t offset, bool discontinuity) {
    PcrTrack& track = pcrs_[pid];
    const PcrStep step = track.clock.Take(LoadPcr(packet), offset, discontinuity);
    // The stream clock is the first PCRs' PID; a program's PCR_PID takes over from one that
    // has given no time yet, such as a PCR on the PAT's PID.
    const bool programPcr = flows_[pid].programPcr;
    if (!clockPid_ ||
        (programPcr && !flows_[*clockPid_].programPcr && !clock_->HasRate() && pid != *clockPid_)) {
        clockPid_ = pid;
        clock_ = &track.clock;
    }
    if (pid == *clockPid_) {
        StreamClockTick(offset);
    }
    // PCRs are legal on any PID; only a program's PCR_PID must carry them often.
    const bool judged = programPcr || !programPcrNamed_;
    if (!step.first && judged) {
        track.maxInterval = std::max(track.maxInterval.value_or(0), step.interval);
        if (step.interval > limits_.pcr) {
            if (CheckOccurrence* first = Count(CheckId::kPcrRepetitionError, pid, number, offset)) {
                first->seen = "PCR interval";
                first->value = step.interval;
                first->limit = limits_.pcr;
            }
        }
        if (step.jump) {
            if (CheckOccurrence* first =
                    Count(CheckId::kPcrDiscontinuityIndicatorError, pid, number, offset)) {
                first->seen = "PCR difference";
                first->value = step.difference;
                first->note = "without discontinuity_indicator";
                first->limit = kLargestPcrStep;
            }
        }
    }
}

void StreamMonitor::StreamClockTick(std::uint64_t offset) {
    if (!clock_->HasRate()) {
        return;
    }
    if (!origin_) {
        origin_ = clock_->TimeAt(firstOffset_);
    }
    // Half the timeout's bytes at the present rate: the clock then says whether a gap is one.
    gapBytes_ = static_cast<std::uint64_t>(static_cast<double>(limits_.pidTimeout) *
                                           clock_->BytesPerTick() / 2);
    const Ticks now = *Time(offset);
    if (now - windowStart_ >= kRateWindow) {
        CloseWindow(now);
    }
}

void StreamMonitor::CloseWindow(Ticks now) {
    const double seconds = static_cast<double>(now - windowStart_) / kTicksPerSecond;
    for (const std::uint16_t pid : seen_) {
        PidFlow& flow = flows_[pid];
        const double rate =
            static_cast<double>(flow.packets - flow.windowPackets) * kBitsPerPacket / seconds;
        flow.peak = std::max(flow.peak.value_or(0), rate);
        flow.windowPackets = flow.packets;
    }
    windowStart_ = now;
}

void StreamMonitor::Scrambled(std::uint16_t pid, std::uint64_t number, std::uint64_t offset) {
    if (!firstScrambled_) {
        firstScrambled_ = Occurrence(number, offset, pid, "scrambled packet without a CAT");
    }
    if (pid == kPatPid || flows_[pid].pmt) {
        const CheckId id = pid == kPatPid ? CheckId::kPatError2 : CheckId::kPmtError2;
        if (CheckOccurrence* first = Count(id, pid, number, offset)) {
            first->seen = "scrambled packet";
        }
    }
}

void StreamMonitor::ContinuityError(Continuity verdict, std::uint8_t last, std::uint8_t counter,
                                    std::uint16_t pid, std::uint64_t number, std::uint64_t offset) {
    if (CheckOccurrence* first = Count(CheckId::kContinuityCountError, pid, number, offset)) {
        first->seen = verdict == Continuity::kSameAgain
                          ? "continuity_counter " + std::to_string(counter) + " a third time"
                          : "continuity_counter " + std::to_string(counter) + " after " +
                                std::to_string(last);
    }
}

void StreamMonitor::LearnPmt(std::uint16_t pid, std::span<const std::uint8_t> section,
                             std::uint64_t offset) {
    const std::optional<ProgramMap> map = ReadProgramMap(section);
    if (!map) {
        return;
    }
    // A new version may drop streams: they are no longer expected.
    std::vector<std::uint16_t>& declared = declared_[pid];
    for (const std::uint16_t old : declared) {
        flows_[old].watched = flows_[old].ptsWatched = flows_[old].cue = false;
    }
    declared.clear();
    for (const ElementaryStream& stream : map->streams) {
        PidFlow& flow = flows_[stream.pid];
        flow.referenced = true;
        flow.streamType = stream.type;
        flow.what = stream.what;
        flow.watched = !KindMayPause(stream.kind) && stream.pid != kNullPid;
        flow.ptsWatched = KindCarriesPts(stream.kind);
        flow.cue = stream.kind == StreamKind::kCues;
        if (flow.packets == 0) {
            flow.lastOffset = offset;
        }
        if (flow.ptsWatched && !flow.ptsMark && flow.packets != 0) {
            flow.ptsMark = offset;
        }
        declared.push_back(stream.pid);
        if (std::find(watchedPids_.begin(), watchedPids_.end(), stream.pid) == watchedPids_.end()) {
            watchedPids_.push_back(stream.pid);
        }
    }
    for (const std::uint16_t ca : map->caPids) {
        flows_[ca].referenced = flows_[ca].ca = true;
    }
    if (map->pcrPid != kNullPid) {
        flows_[map->pcrPid].referenced = flows_[map->pcrPid].programPcr = true;
        programPcrNamed_ = true;
    }
}

void StreamMonitor::SiSection(std::size_t row, std::uint16_t pid,
                              std::span<const std::uint8_t> section, const SectionStart& start) {
    const SiLimit& limit = kSiLimits[row];
    // The table_id_extension is read on its own: the long-form fields' optional, put together a
    // byte at a time on the stack and read back whole, stalls the load on its stores with every
    // section.
    const std::uint32_t extension =
        HasLongFormFields(section) ? LoadBigEndian16(section.data() + kSectionHeaderSize) : 0U;
    const std::uint32_t key =
        (std::uint32_t{pid} << 24) | (std::uint32_t{section[0]} << 16) | extension;
    auto found = siMarks_.find(key);
    if (found == siMarks_.end()) {
        if (siMarks_.size() < kSiMarksKept) {
            siMarks_[key] = {row, pid, start.offset, start.offset + section.size()};
        }
        return;
    }
    TableMark& mark = found->second;
    if (origin_) {
        const Ticks now = *Time(start.offset);
        const Ticks interval = now - *Time(mark.start);
        const Ticks gap = now - *Time(mark.end);
        if (interval > limit.longest || gap < kShortestSiGap) {
            if (CheckOccurrence* first =
                    Count(CheckId::kSiRepetitionError, pid, start.packet, start.offset)) {
                const bool tooLong = interval > limit.longest;
                first->seen = std::string(limit.name) + (tooLong ? " interval" : " sections apart");
                first->value = tooLong ? interval : gap;
                first->limit = tooLong ? limit.longest : kShortestSiGap;
                first->minimum = !tooLong;
            }
        }
    }
    mark.start = start.offset;
    mark.end = start.offset + section.size();
}

void StreamMonitor::CountSyncLoss(std::uint64_t skipped) {
    const CheckOccurrence& lost = *syncLost_;
    if (CheckOccurrence* first =
            Count(CheckId::kTsSyncLoss, std::nullopt, lost.packet, lost.offset)) {
        first->seen = "sync found again " + std::to_string(skipped) + " bytes on";
    }
}
