#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "formats/image_span.h"
#include "formats/memory_image.h"
#include "formats/record.h"
#include "formats/record_file.h"

// The checksum stored into a copy of a firmware file.
struct Insertion {
    std::uint64_t address = 0;            // where its 4 bytes go
    std::array<std::uint8_t, 4> bytes{};  // in the order they are stored
    std::uint8_t fill = 0xFF;             // for the addresses between the image's end and them
};

// The 4 bytes of value in the order they are stored.
std::array<std::uint8_t, 4> StoredBytes(std::uint32_t value, bool littleEndian);

// Why the checksum cannot be stored at address, for a checksum over span: its bytes would lie
// inside the span, or, in a record file, past the image's limit. Empty when they fit.
std::string InsertionProblem(ImageSpan span, std::uint64_t address, bool inRecords);

// Where text goes as it is written.
using TextSink = std::function<void(std::string_view text)>;

// Writes the record file text, whose image is image, with the checksum stored at
// insertion.address: records that hold some of its bytes are rewritten, and new records for the
// rest (and the fill before it) go right before the S-record count, which counts them too, or
// else before the end record. Every other line is copied as it is. Returns the reason when the
// text cannot carry the checksum, else an empty string.
std::string WriteRecordsWithChecksum(const TextSource& text, RecordFormat format,
                                     const MemoryImage& image, const Insertion& insertion,
                                     const TextSink& write);
