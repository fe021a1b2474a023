#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// One line of a firmware record file, Intel HEX (records 00 to 05) or Motorola S-records (S0 to
// S9): what the two formats share.
enum class RecordFormat { kIntelHex, kSrec };

// One record, checked and decoded.
struct Record {
    enum class Kind { kData, kEnd, kCount, kOther };
    Kind kind = Kind::kOther;
    char mark = ':';                // ':' or the S-record type digit
    std::uint64_t address = 0;      // of the first data byte; for kCount, the count
    std::vector<std::uint8_t> raw;  // every byte after the mark, its checksum last
    std::size_t dataOffset = 0;     // where the data starts in raw

    // For data under an Intel HEX segment address whose offset runs past FFFF: how many bytes
    // come before the segment's end, and the segment's start, where the rest goes.
    std::size_t bytesBeforeWrap = SIZE_MAX;
    std::uint64_t segmentStart = 0;

    std::span<const std::uint8_t> Data() const {
        return std::span(raw).subspan(dataOffset, raw.size() - dataOffset - 1);
    }

    // Where data byte index goes in memory.
    std::uint64_t AddressOf(std::size_t index) const {
        return index < bytesBeforeWrap ? address + index : segmentStart + (index - bytesBeforeWrap);
    }

    // The data as runs of consecutive addresses: one, or two where it wraps.
    struct Run {
        std::uint64_t address;
        std::span<const std::uint8_t> bytes;
    };
    std::vector<Run> Runs() const;
};

// The checksum byte that ends a record whose other bytes are summed: Intel HEX records add up
// to 00, S-records to FF.
std::uint8_t RecordChecksum(RecordFormat format, std::span<const std::uint8_t> summed);

// Whether raw, checksum last, adds up as its format says.
bool RecordChecksumAddsUp(RecordFormat format, std::span<const std::uint8_t> raw);

// The record's line as written: mark, then raw in upper-case hex with the checksum recomputed.
std::string EncodeRecord(RecordFormat format, char mark, std::span<const std::uint8_t> raw);

// Decodes pairs of hex digits of either case; the error names the first column (1-based) at
// fault, counting from firstColumn.
std::variant<std::vector<std::uint8_t>, std::string> DecodeRecordHex(std::string_view digits,
                                                                     std::size_t firstColumn);
