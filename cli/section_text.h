#pragma once

#include <cstdint>
#include <string>

#include "formats/psi_section.h"

// How quilmar-crc writes the facts of table sections, in the --ts and --section reports.

// The table's name with its id: "PMT (0x02)", or "table 0xC7" for an id without a name.
std::string TableLabel(std::uint8_t tableId);

// A PID as "0x0100".
std::string PidText(std::uint16_t pid);

// A CRC_32 field as its 8 hex digits, as they stand in the section: "ECE2B094".
std::string CrcText(std::uint32_t value);

// What the stored CRC is instead: "which is the CRC with the pointer_field included", "which is
// its CRC-32/MPEG-2 bytes reversed", or "which matches no related checksum".
std::string MistakeText(const CrcMistake& mistake);

// "stored ECE2B094, computed 8DFF3411, which matches no related checksum".
std::string MismatchText(const SectionCrc& crc, const CrcMistake& mistake);
