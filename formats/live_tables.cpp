#include "formats/live_tables.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "formats/psi_ids.h"
#include "formats/psi_section.h"
#include "formats/psi_tables.h"
#include "formats/ts_packet.h"

namespace {

std::string TableText(std::uint8_t version, const std::vector<std::uint16_t>& pids) {
    std::string text = "version " + std::to_string(version) + ", PIDs";
    for (const std::uint16_t pid : pids) {
        char hex[8];
        std::snprintf(hex, sizeof hex, " 0x%04X", pid);
        text += hex;
    }
    return text;
}

// The PIDs a whole PMT section names: its PCR PID and every elementary stream's.
std::vector<std::uint16_t> PmtPids(std::span<const std::uint8_t> section) {
    std::vector<std::uint16_t> pids;
    constexpr std::size_t kFixed = 12;  // the long header, PCR_PID and program_info_length
    if (section.size() < kFixed + 4) {
        return pids;
    }
    pids.push_back(LoadPid(&section[8]));
    const std::size_t end = section.size() - 4;
    std::size_t at = kFixed + ((section[10] & 0x0F) << 8 | section[11]);
    while (at + 5 <= end) {
        pids.push_back(LoadPid(&section[at + 1]));
        at += 5 + ((section[at + 3] & 0x0F) << 8 | section[at + 4]);
    }
    return pids;
}

}  // namespace

// Learns each whole section that verifies; the rest are no news.
class TableWatch::Sink final : public SectionSink {
  public:
    Sink(TableWatch& watch, std::uint16_t pid) : watch_(watch), pid_(pid) {}

    void Whole(std::span<const std::uint8_t> section, const SectionStart&) override {
        if (CheckSectionCrc(section).Verified()) {
            watch_.Learn(pid_, section);
        }
    }
    void Incomplete(std::uint8_t, const SectionStart&) override {}
    void Broken(const SectionHeader&, const SectionStart&) override {}
    void PointerPastPacket() override {}

  private:
    TableWatch& watch_;
    std::uint16_t pid_;
};

TableWatch::TableWatch() {
    assemblers_[kPatPid] = std::make_unique<SectionAssembler>();
}

TableWatch::~TableWatch() = default;

void TableWatch::Take(const std::uint8_t* bytes) {
    const std::uint64_t number = packets_++;
    const std::uint16_t pid = TsPacketPid(bytes);
    SectionAssembler* assembler = assemblers_[pid].get();
    if (assembler == nullptr) {
        return;
    }
    const TsPacket packet = ParseTsPacket(bytes);
    Sink sink(*this, pid);
    if (packet.transportError || packet.malformed || packet.scrambled) {
        assembler->Interrupt(sink);
        return;
    }
    if (!packet.payload.empty()) {
        assembler->Take(packet.payload, packet.unitStart, number, 0, sink);
    }
}

std::vector<TableChange> TableWatch::TakeChanges() {
    return std::exchange(changes_, {});
}

void TableWatch::Learn(std::uint16_t pid, std::span<const std::uint8_t> section) {
    const bool pat = pid == kPatPid && section[0] == kPatId;
    if (!pat && section[0] != kPmtId) {
        return;
    }
    const std::optional<LongFormFields> fields = ReadLongFormFields(section);
    if (!fields) {
        return;
    }
    std::vector<std::uint16_t> pids;
    if (pat) {
        ForEachPatPid(section, [&](std::uint16_t named) { pids.push_back(named); });
    } else {
        pids = PmtPids(section);
    }
    std::sort(pids.begin(), pids.end());
    pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
    if (pat) {
        for (const std::uint16_t named : pids) {
            if (named != kNullPid && !assemblers_[named]) {
                assemblers_[named] = std::make_unique<SectionAssembler>();
            }
        }
    }
    const auto key = std::pair(pid, fields->tableIdExtension);
    const auto known = tables_.find(key);
    if (known == tables_.end()) {
        if (tables_.size() < kMostWatchedTables) {
            tables_[key] = {fields->version, pids};
        }
        return;
    }
    Table& table = known->second;
    if (table.version != fields->version || table.pids != pids) {
        changes_.push_back({pid, section[0], fields->tableIdExtension,
                            TableText(table.version, table.pids),
                            TableText(fields->version, pids)});
        table = {fields->version, pids};
    }
}
