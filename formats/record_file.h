#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/image_regions.h"
#include "formats/memory_image.h"
#include "formats/record.h"

// Reading a firmware record file: its records in order, and the memory image they describe.
// The text comes in chunks, so that a file of any length is read in constant memory besides
// the image.

struct RecordFileError {
    std::size_t line = 0;  // 1-based
    std::string message;
};

// The text of a record file, handed over in chunks of any size: source(take) calls take for
// each chunk in order until it returns false or the text ends.
using TextSource = std::function<void(const std::function<bool(std::string_view chunk)>& take)>;

// A whole text already in memory, as a source.
TextSource TextOf(std::string_view text);

// What a visitor does with each record, given with its line as written and that line's number
// (1-based): nullopt to go on, or the reason to stop.
using RecordVisitor = std::function<std::optional<std::string>(
    std::size_t number, std::string_view line, const Record& record)>;

// Reads the records of the text in file order; blank lines are skipped, line breaks may be LF
// or CR LF. A broken record, a record after the end record, an S-record count that differs
// from the data records before it, or a missing end record stops it.
std::optional<RecordFileError> ForEachRecord(const TextSource& text, RecordFormat format,
                                             const RecordVisitor& visit);

// The memory image a record file describes. Records may come in any address order; two that
// write different bytes to one address are an error.
std::variant<MemoryImage, RecordFileError> ReadRecordImage(const TextSource& text,
                                                           RecordFormat format);

// The same, with the lines that wrote each run of addresses added to origins: data records on
// consecutive lines that continue each other's addresses make one origin.
std::variant<MemoryImage, RecordFileError> ReadRecordImage(const TextSource& text,
                                                           RecordFormat format,
                                                           std::vector<ImageOrigin>& origins);
