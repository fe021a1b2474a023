#pragma once

#include <cstddef>
#include <cstdint>

#include "core/byte_order.h"

// The numbers MPEG-2 systems, DVB and SCTE-35 publish for tables, their PIDs and their
// sections, and how the packed fields of packets and sections are read.

// table_id
inline constexpr std::uint8_t kPatId = 0x00;
inline constexpr std::uint8_t kCatId = 0x01;
inline constexpr std::uint8_t kPmtId = 0x02;
inline constexpr std::uint8_t kLastSystemsTableId = 0x03;  // PAT, CAT, PMT and TSDT come first
inline constexpr std::uint8_t kTdtId = 0x70;
inline constexpr std::uint8_t kStuffingId = 0x72;
inline constexpr std::uint8_t kTotId = 0x73;
inline constexpr std::uint8_t kSpliceInfoId = 0xFC;

// PIDs
inline constexpr std::uint16_t kPatPid = 0x0000;
inline constexpr std::uint16_t kCatPid = 0x0001;
inline constexpr std::uint16_t kNullPid = 0x1FFF;

// The PIDs that carry tables in every stream: PAT, CAT, TSDT, NIT, SDT/BAT, EIT, RST, TDT/TOT
// and the ATSC base PID.
inline constexpr std::uint16_t kFixedTablePids[] = {0x0000, 0x0001, 0x0002, 0x0010, 0x0011,
                                                    0x0012, 0x0013, 0x0014, 0x1FFB};

// Section sizes
inline constexpr std::size_t kSectionHeaderSize = 3;   // table_id and section_length
inline constexpr std::size_t kLongFormFieldsSize = 5;  // table_id_extension to last_section_number
inline constexpr std::size_t kLongHeaderSize = kSectionHeaderSize + kLongFormFieldsSize;
inline constexpr std::size_t kSectionCrcSize = 4;
inline constexpr std::uint8_t kStuffingByte = 0xFF;  // where a table_id would be: no more sections

// The largest section_length: of the tables of MPEG-2 systems, and of private sections.
inline constexpr std::size_t kSystemsSectionLengthLimit = 1021;
inline constexpr std::size_t kPrivateSectionLengthLimit = 4093;
inline constexpr std::size_t kLargestSectionSize = kSectionHeaderSize + kPrivateSectionLengthLimit;

// A PID, the low 13 bits of the two bytes at bytes (in packet headers, PATs and PMTs).
constexpr std::uint16_t LoadPid(const std::uint8_t* bytes) {
    return LoadBigEndian16(bytes) & 0x1FFF;
}

// A length field, the low 12 bits of the two bytes at bytes (section_length, program_info_length,
// ES_info_length).
constexpr std::size_t LoadLength12(const std::uint8_t* bytes) {
    return LoadBigEndian16(bytes) & 0x0FFF;
}
