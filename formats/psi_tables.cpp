#include "formats/psi_tables.h"

#include <cstdio>
#include <string_view>

#include "formats/psi_ids.h"

namespace {

struct IdRange {
    std::uint8_t first;
    std::uint8_t last;
    std::string_view name;
};

constexpr IdRange kTableNames[] = {
    {0x00, 0x00, "PAT"},       {0x01, 0x01, "CAT"},        {0x02, 0x02, "PMT"},
    {0x03, 0x03, "TSDT"},      {0x3A, 0x3F, "DSM-CC"},     {0x40, 0x40, "NIT actual"},
    {0x41, 0x41, "NIT other"}, {0x42, 0x42, "SDT actual"}, {0x46, 0x46, "SDT other"},
    {0x4A, 0x4A, "BAT"},       {0x4E, 0x6F, "EIT"},        {0x70, 0x70, "TDT"},
    {0x71, 0x71, "RST"},       {0x72, 0x72, "ST"},         {0x73, 0x73, "TOT"},
    {0x7E, 0x7E, "DIT"},       {0x7F, 0x7F, "SIT"},        {0xFC, 0xFC, "SCTE-35"},
};

// The loops of a whole long-form section of the given table: the bytes between its 8-byte
// header and its CRC; empty for anything else.
std::span<const std::uint8_t> LoopsOf(std::span<const std::uint8_t> section, std::uint8_t tableId) {
    if (section.size() < kLongHeaderSize + kSectionCrcSize || section[0] != tableId) {
        return {};
    }
    return section.subspan(kLongHeaderSize, section.size() - kLongHeaderSize - kSectionCrcSize);
}

std::string IdText(std::uint8_t tableId) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", tableId);
    return text;
}

}  // namespace

std::optional<std::string_view> TableShortName(std::uint8_t tableId) {
    for (const IdRange& range : kTableNames) {
        if (tableId >= range.first && tableId <= range.last) {
            return range.name;
        }
    }
    return std::nullopt;
}

std::string TableName(std::uint8_t tableId) {
    if (const auto name = TableShortName(tableId)) {
        return std::string(*name);
    }
    return "table " + IdText(tableId);
}

std::string TableLabel(std::uint8_t tableId) {
    const auto name = TableShortName(tableId);
    return name ? std::string(*name) + " (" + IdText(tableId) + ")" : TableName(tableId);
}

bool CarriesCrc(std::uint8_t tableId, bool longForm) {
    if (tableId == kTdtId || tableId == kStuffingId) {
        return false;
    }
    return longForm || tableId == kTotId || tableId == kSpliceInfoId;
}

std::size_t SectionLengthLimit(std::uint8_t tableId) {
    return tableId <= kLastSystemsTableId ? kSystemsSectionLengthLimit : kPrivateSectionLengthLimit;
}

bool StreamTypeCarriesSections(std::uint8_t streamType) {
    return streamType == 0x05 || (streamType >= 0x0A && streamType <= 0x0D) || streamType == 0x86;
}

void ForEachPatPid(std::span<const std::uint8_t> section,
                   const std::function<void(std::uint16_t)>& found) {
    const std::span<const std::uint8_t> programs = LoopsOf(section, kPatId);
    for (std::size_t at = 0; at + 4 <= programs.size(); at += 4) {
        found(LoadPid(&programs[at + 2]));
    }
}

void ForEachSectionStreamPid(std::span<const std::uint8_t> section,
                             const std::function<void(std::uint16_t)>& found) {
    const std::span<const std::uint8_t> loops = LoopsOf(section, kPmtId);
    if (loops.size() < 4) {
        return;
    }
    // PCR_PID, then program_info_length and the program's descriptors.
    std::size_t at = 4 + LoadLength12(&loops[2]);
    while (at + 5 <= loops.size()) {
        const std::uint8_t streamType = loops[at];
        if (StreamTypeCarriesSections(streamType)) {
            found(LoadPid(&loops[at + 1]));
        }
        at += 5 + LoadLength12(&loops[at + 3]);
    }
}
