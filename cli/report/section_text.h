#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/psi_section.h"

// How quilmar-crc writes the facts of table sections, in the --ts and --section reports.

// The long-form fields after a table's label: ", table_id_extension 0x0001, version 0, section
// 0/0"; nothing for a short-form section.
std::string FieldsText(const std::optional<LongFormFields>& fields);

// A PID as "0x0100".
std::string PidText(std::uint16_t pid);

// A CRC_32 field as its 8 hex digits, as they stand in the section: "ECE2B094".
std::string CrcText(std::uint32_t value);

// What the stored CRC is instead: "which is the CRC with the pointer_field included", "which is
// its CRC-32/MPEG-2 bytes reversed", or "which matches no related checksum".
std::string MistakeText(const CrcMistake& mistake);

// "stored ECE2B094, computed 8DFF3411, which matches no related checksum".
std::string MismatchText(const SectionCrc& crc, const CrcMistake& mistake);
