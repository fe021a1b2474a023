#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// What the table ids, PIDs and stream types of MPEG-2 systems, DVB, ATSC and SCTE-35 mean for
// a section's CRC.

// The common short name of a table: "PAT", "SDT actual", "SCTE-35", ...; nullopt for an id
// without one.
std::optional<std::string_view> TableShortName(std::uint8_t tableId);

// The short name, or "table 0xC7" for an id without one.
std::string TableName(std::uint8_t tableId);

// The short name with its id, "PMT (0x02)", or "table 0xC7" for an id without one.
std::string TableLabel(std::uint8_t tableId);

// Whether a section with this table id and section_syntax_indicator ends in a CRC_32: every
// long-form section does, and of the short-form ones the TOT and SCTE-35; the TDT and the
// stuffing table never do.
bool CarriesCrc(std::uint8_t tableId, bool longForm);

// The largest section_length the table may have: 1021 for the tables of MPEG-2 systems, 4093
// for private sections.
std::size_t SectionLengthLimit(std::uint8_t tableId);

// Whether an elementary stream of this type, declared in a PMT, carries sections: private
// sections, the DSM-CC types and SCTE-35 cues.
bool StreamTypeCarriesSections(std::uint8_t streamType);

// Calls found(pid) for each PID a whole PAT section names: each program's PMT and the NIT.
void ForEachPatPid(std::span<const std::uint8_t> section,
                   const std::function<void(std::uint16_t)>& found);

// Calls found(pid) for each elementary stream of a whole PMT section that carries sections.
void ForEachSectionStreamPid(std::span<const std::uint8_t> section,
                             const std::function<void(std::uint16_t)>& found);
