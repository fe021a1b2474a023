#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/memory_image.h"

// Firmware record files: Intel HEX (records 00 to 05) and Motorola S-records (S0 to S9).
enum class RecordFormat { kIntelHex, kSrec };

// One record, checked and decoded.
struct Record {
    enum class Kind { kData, kEnd, kCount, kOther };
    Kind kind = Kind::kOther;
    char mark = ':';                // ':' or the S-record type digit
    std::uint64_t address = 0;      // of the first data byte; for kCount, the count
    std::vector<std::uint8_t> raw;  // every byte after the mark, its checksum last
    std::size_t dataOffset = 0;     // where the data starts in raw

    std::span<const std::uint8_t> Data() const {
        return std::span(raw).subspan(dataOffset, raw.size() - dataOffset - 1);
    }
};

struct RecordFileError {
    std::size_t line = 0;  // 1-based
    std::string message;
};

// What a visitor does with each record: nullopt to go on, or the reason to stop.
using RecordVisitor = std::function<std::optional<std::string>(
    std::size_t lineNumber, std::string_view line, const Record& record)>;

// Reads the records of text in file order; blank lines are skipped, line breaks may be LF or
// CR LF. A broken record, a record after the end record, or a missing end record stops it.
std::optional<RecordFileError> ForEachRecord(std::string_view text, RecordFormat format,
                                             const RecordVisitor& visit);

// The memory image a record file describes. Records may come in any address order; two that
// write different bytes to one address are an error.
std::variant<MemoryImage, RecordFileError> ReadRecordImage(std::string_view text,
                                                           RecordFormat format);

// The record's line as written: mark, then raw in upper-case hex with the checksum recomputed.
std::string EncodeRecord(RecordFormat format, char mark, std::span<const std::uint8_t> raw);

// Decodes pairs of hex digits of either case; the error names the first column (1-based) at
// fault, counting from firstColumn.
std::variant<std::vector<std::uint8_t>, std::string> DecodeRecordHex(std::string_view digits,
                                                                     std::size_t firstColumn);

std::string HexAddress(std::uint64_t address);  // "0x0800ABCD"
