#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/memory_image.h"
#include "cli/record_file.h"

// The checksum stored into a copy of a firmware file.
struct Insertion {
    std::uint64_t address = 0;            // where its 4 bytes go
    std::array<std::uint8_t, 4> bytes{};  // in the order they are stored
    std::uint8_t fill = 0xFF;             // for the addresses between the image's end and them
};

// Writes input with the checksum at the offset insertion.address to out. Returns the reason
// when that fails, else an empty string.
std::string WriteBinaryWithChecksum(std::FILE* out, std::string_view input,
                                    const Insertion& insertion);

// Writes the record file text, whose image is image, with the checksum stored at
// insertion.address: records that hold some of its bytes are rewritten, and new records for the
// rest (and the fill before it) go right before the S-record count, which counts them too, or
// else before the end record.
// Every other line is copied as it is.
std::string WriteRecordsWithChecksum(std::FILE* out, std::string_view text, RecordFormat format,
                                     const MemoryImage& image, const Insertion& insertion);
