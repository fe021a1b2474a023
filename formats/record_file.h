#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "formats/memory_image.h"
#include "formats/record.h"

// Reading a whole firmware record file: its records in order, and the memory image they
// describe.

struct RecordFileError {
    std::size_t line = 0;  // 1-based
    std::string message;
};

// What a visitor does with each record, given with its line as written: nullopt to go on, or
// the reason to stop.
using RecordVisitor =
    std::function<std::optional<std::string>(std::string_view line, const Record& record)>;

// Reads the records of text in file order; blank lines are skipped, line breaks may be LF or
// CR LF. A broken record, a record after the end record, or a missing end record stops it.
std::optional<RecordFileError> ForEachRecord(std::string_view text, RecordFormat format,
                                             const RecordVisitor& visit);

// The memory image a record file describes. Records may come in any address order; two that
// write different bytes to one address are an error.
std::variant<MemoryImage, RecordFileError> ReadRecordImage(std::string_view text,
                                                           RecordFormat format);
