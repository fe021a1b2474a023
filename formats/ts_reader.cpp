#include "formats/ts_reader.h"

#include <algorithm>

#include "formats/psi_ids.h"
#include "formats/psi_program.h"
#include "formats/psi_tables.h"
#include "formats/section_assembler.h"
#include "formats/ts_packet.h"
#include "formats/ts_pid_tables.h"

namespace {

// The longest section whose bytes are kept to tell a repeat: every PAT, PMT and SDT of a usual
// stream, and at most 4 MiB over 8,192 PIDs.
constexpr std::size_t kRememberedSectionSize = 512;

// Whether a section is one whose PIDs the reader learns: the PAT and the CAT on their PIDs, or
// a PMT.
bool NamesPids(std::uint16_t pid, std::span<const std::uint8_t> section) {
    return (section[0] == kPatId && pid == kPatPid) || (section[0] == kCatId && pid == kCatPid) ||
           section[0] == kPmtId;
}

}  // namespace

struct TransportStreamReader::PidState {
    explicit PidState(std::uint16_t id) : pid(id), tables(id) { trouble.pid = id; }

    // Tells a third copy of a packet from the first after a multiple of 16 lost ones, which only
    // the payload can, and keeps the payload for the next packet.
    Continuity Follow(const TsPacket& packet, Continuity verdict) {
        if (verdict == Continuity::kSameAgain &&
            !std::equal(packet.payload.begin(), packet.payload.end(), lastPayload.begin(),
                        lastPayload.begin() + static_cast<std::ptrdiff_t>(lastPayloadSize))) {
            verdict = Continuity::kJump;
        }
        if (packet.hasPayload) {
            lastPayloadSize = packet.payload.size();
            std::copy(packet.payload.begin(), packet.payload.end(), lastPayload.begin());
        }
        return verdict;
    }

    // Tables repeat unchanged many times a second: a section that repeats its PID's last has
    // that one's CRC, and comparing costs less than computing. Another takes the CRC that found
    // gives, one computed where its bytes were read, if there is one. Returns whether it repeats;
    // lastCrc is its CRC either way.
    template <class Found>
    bool TakeSection(std::span<const std::uint8_t> section, Found found) {
        if (std::equal(section.begin(), section.end(), lastSection.begin(), lastSection.end())) {
            return true;
        }
        const SectionCrc* crc = found();
        lastCrc = crc != nullptr ? *crc : CheckSectionCrc(section);
        if (section.size() <= kRememberedSectionSize) {
            lastSection.assign(section.begin(), section.end());
        } else {
            lastSection.clear();
        }
        return false;
    }

    std::uint16_t pid;
    SectionAssembler assembler;
    std::array<std::uint8_t, kTsPacketSize> lastPayload{};  // of the last packet with one
    std::size_t lastPayloadSize = 0;
    PidTables tables;
    PidTrouble trouble;
    std::size_t listedBad = 0;
    std::uint64_t unlistedBad = 0;
    std::vector<std::uint8_t> learned;      // the last section whose PIDs were learned
    std::vector<std::uint8_t> lastSection;  // when it was short enough to keep
    SectionCrc lastCrc;
};

// Counts each section of one PID as it comes and learns the PIDs the PAT and PMTs name.
class TransportStreamReader::Sink final : public SectionSink {
  public:
    Sink(TransportStreamReader& reader, PidState& state) : reader_(reader), state_(state) {}

    void Whole(std::span<const std::uint8_t> section, const SectionStart& start) override {
        TableCounts& counts = state_.tables.CountsOf(section[0], reader_.rowsLeft_);
        ++counts.sections;
        const bool repeat = state_.TakeSection(section, [&] { return reader_.FoundCrc(section); });
        const SectionCrc crc = state_.lastCrc;
        reader_.monitor_.Section(state_.pid, section, start, crc.Bad());
        if (!crc.carried) {
            ++counts.noCrc;
        } else if (crc.Verified()) {
            ++counts.crcOk;
            if (section[0] == kSpliceInfoId && reader_.monitor_.IsCuePid(state_.pid)) {
                ListCue(section, start);
            }
            // What a table names is learned once. Only the tables that name PIDs are kept, so
            // that other long sections cost no memory; a repeat of the last section was learned
            // from then.
            if (!repeat && NamesPids(state_.pid, section) &&
                !std::equal(section.begin(), section.end(), state_.learned.begin(),
                            state_.learned.end())) {
                state_.learned.assign(section.begin(), section.end());
                reader_.LearnTablePids(section);
                reader_.monitor_.Learn(state_.pid, section, start.offset);
            }
        } else {
            ++counts.crcBad;
            ListBad(section, start, crc);
        }
    }

    void Incomplete(std::uint8_t tableId, const SectionStart&) override {
        TableCounts& counts = state_.tables.CountsOf(tableId, reader_.rowsLeft_);
        ++counts.sections;
        ++counts.incomplete;
    }

    void Broken(const SectionHeader& header, const SectionStart& start) override {
        Incomplete(header.tableId, start);
        ++state_.trouble.brokenLengths;
    }

    void PointerPastPacket() override { ++state_.trouble.pointersPastPacket; }

  private:
    void ListCue(std::span<const std::uint8_t> section, const SectionStart& start) {
        StreamReport& report = reader_.report_;
        if (report.cues.size() == kListedCuesPerStream) {
            ++report.unlistedCues;
            return;
        }
        report.cues.push_back({state_.pid, start.packet, start.offset,
                               reader_.monitor_.Time(start.offset), DecodeSpliceInfo(section)});
    }

    void ListBad(std::span<const std::uint8_t> section, const SectionStart& start,
                 const SectionCrc& crc) {
        if (state_.listedBad == kListedBadPerPid ||
            reader_.report_.badSections.size() == kListedBadPerStream) {
            ++state_.unlistedBad;
            return;
        }
        ++state_.listedBad;
        reader_.report_.badSections.push_back({state_.pid, section[0], start.packet, start.offset,
                                               ReadLongFormFields(section), crc,
                                               FindCrcMistake(section, start.pointerField)});
    }

    TransportStreamReader& reader_;
    PidState& state_;
};

TransportStreamReader::TransportStreamReader(const TsReaderSettings& settings)
    : layout_(settings.layout), monitor_(settings.limits) {
    for (const std::uint16_t pid : kFixedTablePids) {
        AddTablePid(pid);
    }
    for (const std::uint16_t pid : settings.tablePids) {
        AddTablePid(pid);
        monitor_.Reference(pid);
    }
}

TransportStreamReader::~TransportStreamReader() = default;

bool TransportStreamReader::Feed(std::span<const std::uint8_t> bytes) {
    return FeedWith(bytes, nullptr);
}

bool TransportStreamReader::Feed(std::span<const std::uint8_t> bytes, const PacketHeaders& headers,
                                 SectionFacts& sections) {
    sections_ = &sections;
    const bool more = FeedWith(bytes, &headers);
    sections_ = nullptr;
    return more;
}

bool TransportStreamReader::FeedWith(std::span<const std::uint8_t> bytes,
                                     const PacketHeaders* headers) {
    while (!bytes.empty() && !notStream_) {
        if (inSync_ && carry_.empty()) {
            bytes = bytes.subspan(ReadPackets(bytes, headers));
            if (inSync_) {
                // Less than a packet is left: it waits for the next bytes.
                carry_.assign(bytes.begin(), bytes.end());
                return true;
            }
            continue;
        }
        // The carry gathers what the next step needs: the rest of a packet, or room to search.
        std::size_t wanted = kSyncSearchBytes;
        if (everInSync_) {
            wanted = inSync_ ? layout_->size : kSyncRun * layout_->size + layout_->syncOffset;
        }
        const std::size_t missing = wanted > carry_.size() ? wanted - carry_.size() : 0;
        const std::size_t taken = std::min(missing, bytes.size());
        carry_.insert(carry_.end(), bytes.begin(), bytes.begin() + taken);
        bytes = bytes.subspan(taken);
        if (carry_.size() < wanted) {
            return true;
        }
        ReadCarry(false);
    }
    return !notStream_;
}

void TransportStreamReader::Finish() {
    if (notStream_) {
        return;
    }
    ReadCarry(true);
    if (inSync_) {
        report_.trailingBytes = carry_.size();
    }
    monitor_.Finish(consumed_ + carry_.size());
    carry_.clear();
    for (const std::uint16_t pid : tablePids_) {
        Sink sink(*this, *pids_[pid]);
        pids_[pid]->assembler.Interrupt(sink);
    }
}

StreamReport TransportStreamReader::Report() const {
    StreamReport report = report_;
    report.packetSize = layout_ ? layout_->size : 0;
    report.packets = packets_;
    std::vector<std::uint16_t> pids = tablePids_;
    std::sort(pids.begin(), pids.end());
    for (const std::uint16_t pid : pids) {
        const PidState& state = *pids_[pid];
        state.tables.AppendTo(report.tables);
        if (state.trouble.Any()) {
            report.troubles.push_back(state.trouble);
        }
        if (state.unlistedBad != 0) {
            report.unlistedBad.push_back({pid, state.unlistedBad});
        }
    }
    report.checks = monitor_.Report(report.syncLosses, Totals(report).crcBad);
    return report;
}

const SectionCrc* TransportStreamReader::FoundCrc(std::span<const std::uint8_t> section) {
    return sections_ != nullptr ? sections_->CrcOf(section) : nullptr;
}

// The packets of bytes, read where they are: the common case, which costs a few loads per
// packet of a PID that carries no tables, from the headers found where they hold the packets.
std::size_t TransportStreamReader::ReadPackets(std::span<const std::uint8_t> bytes,
                                               const PacketHeaders* headers) {
    const PacketLayout layout = *layout_;
    std::span<const std::uint8_t> found;
    if (headers != nullptr && bytes.size() >= layout.size) {
        found = headers->From(bytes.data() + layout.syncOffset, layout);
    }
    std::size_t at = 0;
    // The headers found are all of packets that have their sync byte.
    for (; !found.empty() && bytes.size() - at >= layout.size; at += layout.size) {
        ReadPacket(found.data(), bytes.data() + at + layout.syncOffset,
                   consumed_ + at + layout.syncOffset);
        found = found.subspan(kTsHeaderSize);
    }
    while (bytes.size() - at >= layout.size) {
        const std::uint8_t* packet = bytes.data() + at + layout.syncOffset;
        if (*packet != kSyncByte) {
            LoseSync(consumed_ + at + layout.syncOffset);
            break;
        }
        ReadPacket(packet, packet, consumed_ + at + layout.syncOffset);
        at += layout.size;
    }
    consumed_ += at;
    return at;
}

void TransportStreamReader::ReadCarry(bool atEnd) {
    std::size_t used = 0;
    for (;;) {
        const std::span<const std::uint8_t> rest = std::span(carry_).subspan(used);
        if (inSync_) {
            used += ReadCarriedPackets(rest, atEnd);
            if (inSync_) {
                break;
            }
            continue;
        }
        used += SearchCarry(rest, atEnd);
        if (!inSync_) {
            break;
        }
    }
    carry_.erase(carry_.begin(), carry_.begin() + static_cast<std::ptrdiff_t>(used));
    consumed_ += used;
}

std::size_t TransportStreamReader::ReadCarriedPackets(std::span<const std::uint8_t> bytes,
                                                      bool atEnd) {
    const PacketLayout layout = *layout_;
    const std::uint64_t base = consumed_ + static_cast<std::uint64_t>(bytes.data() - carry_.data());
    std::size_t at = 0;
    for (;;) {
        const std::size_t room = bytes.size() - at;
        // The last stored packet of a stream may lack the bytes that follow its 188.
        const bool whole =
            room >= layout.size || (atEnd && room >= layout.syncOffset + kTsPacketSize);
        if (!whole) {
            break;
        }
        const std::uint8_t* packet = bytes.data() + at + layout.syncOffset;
        if (*packet != kSyncByte) {
            LoseSync(base + at + layout.syncOffset);
            break;
        }
        ReadPacket(packet, packet, base + at + layout.syncOffset);
        at += std::min(layout.size, room);
    }
    return at;
}

std::size_t TransportStreamReader::SearchCarry(std::span<const std::uint8_t> bytes, bool atEnd) {
    const std::span<const PacketLayout> layouts =
        layout_ ? std::span<const PacketLayout>(&*layout_, 1) : std::span(kPacketLayouts);
    const SyncSearch search = FindSteadySync(bytes, layouts, atEnd);
    if (search.found) {
        const std::size_t skipped = search.found->packetStart;
        (everInSync_ ? report_.resyncBytes : report_.skippedBytes) += skipped;
        if (everInSync_) {
            monitor_.SyncFound(report_.resyncBytes - resyncBytesAtLoss_, search.found->layout.size);
        }
        layout_ = search.found->layout;
        inSync_ = everInSync_ = true;
        return skipped;
    }
    if (!everInSync_) {
        // The first bytes hold no steady sync: this is no transport stream.
        notStream_ = true;
        searched_ = bytes.size();
        return bytes.size();
    }
    const std::size_t skipped = atEnd ? bytes.size() : search.ruledOut;
    report_.resyncBytes += skipped;
    return skipped;
}

void TransportStreamReader::ReadPacket(const std::uint8_t* header, const std::uint8_t* bytes,
                                       std::uint64_t offset) {
    const std::uint64_t number = packets_++;
    const Continuity continuity = monitor_.Packet(header, bytes, number, offset);
    if (PidState* state = pids_[TsPacketPid(header)].get()) {
        ReadTablePacket(*state, bytes, number, offset, continuity);
    }
}

void TransportStreamReader::ReadTablePacket(PidState& state, const std::uint8_t* bytes,
                                            std::uint64_t number, std::uint64_t offset,
                                            Continuity continuity) {
    const TsPacket packet = ParseTsPacket(bytes);
    Sink sink(*this, state);
    if (continuity == Continuity::kUnread) {
        ++(packet.transportError ? state.trouble.transportErrors : state.trouble.malformed);
        state.assembler.Interrupt(sink);
        return;
    }
    switch (state.Follow(packet, continuity)) {
        case Continuity::kNext:
            break;
        case Continuity::kDuplicate:
            return;
        case Continuity::kSameAgain:
            // A third copy: its bytes are already taken.
            ++state.trouble.continuityJumps;
            return;
        case Continuity::kJump:
            ++state.trouble.continuityJumps;
            state.assembler.Interrupt(sink);
            break;
        case Continuity::kAnnounced:
        case Continuity::kUnread:
            state.assembler.Interrupt(sink);
            break;
    }
    if (packet.scrambled) {
        ++state.trouble.scrambled;
        state.assembler.Interrupt(sink);
        return;
    }
    if (!packet.payload.empty()) {
        state.assembler.Take(packet.payload, packet.unitStart, number,
                             offset + static_cast<std::uint64_t>(packet.payload.data() - bytes),
                             sink);
    }
}

void TransportStreamReader::LoseSync(std::uint64_t offset) {
    inSync_ = false;
    ++report_.syncLosses;
    resyncBytesAtLoss_ = report_.resyncBytes;
    monitor_.SyncLost(packets_, offset);
    for (const std::uint16_t pid : tablePids_) {
        PidState& state = *pids_[pid];
        Sink sink(*this, state);
        state.assembler.Interrupt(sink);
    }
}

TransportStreamReader::PidState& TransportStreamReader::AddTablePid(std::uint16_t pid) {
    if (!pids_[pid]) {
        pids_[pid] = std::make_unique<PidState>(pid);
        tablePids_.push_back(pid);
    }
    return *pids_[pid];
}

// Reads only what NamesPids lets through.
void TransportStreamReader::LearnTablePids(std::span<const std::uint8_t> section) {
    const auto add = [this](std::uint16_t found) {
        if (found != kNullPid) {
            AddTablePid(found);
        }
    };
    if (section[0] == kPatId) {
        ForEachPatPid(section, add);
    } else if (section[0] == kPmtId) {
        ForEachSectionStreamPid(section, add);
        // Cues may come as PES private data that a CUEI registration names.
        if (const std::optional<ProgramMap> map = ReadProgramMap(section)) {
            for (const ElementaryStream& stream : map->streams) {
                if (stream.kind == StreamKind::kCues) {
                    add(stream.pid);
                }
            }
        }
    }
}
