#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/image_span.h"

// The options that read firmware files as the chip sees them and write the checksum into them.
enum class InputFormat { kBinary, kIntelHex, kSrec };

struct InsertAt {
    bool atEnd = false;  // right after the image's last byte
    std::uint64_t address = 0;
};

struct FirmwareOptions {
    bool stm32 = false;                         // --stm32
    std::optional<std::uint8_t> pad;            // --pad BYTE
    InputFormat format = InputFormat::kBinary;  // --ihex, --srec
    std::optional<ImageSpan> range;             // --range START:END
    std::optional<std::uint8_t> fill;           // --fill BYTE
    std::optional<InsertAt> insert;             // --insert ADDR
    std::optional<std::string> output;          // -o OUT
    std::optional<bool> littleEndian;           // --endian big|little

    // Whether any of them was given.
    bool Any() const;
    // Whether the input is read as a memory image rather than streamed.
    bool UsesImage() const { return format != InputFormat::kBinary || range || insert; }
    std::uint8_t Fill() const { return fill.value_or(0xFF); }
};

// When args[i] is one of these options, takes it and its value, leaving i on the last argument
// taken, and returns true; a value that does not parse gives a usage error in error.
bool TakeFirmwareOption(const std::vector<std::string>& args, std::size_t& i,
                        FirmwareOptions& options, std::string& error);

// The usage error of options given together that do not make sense, else an empty string.
std::string CheckFirmwareOptions(const FirmwareOptions& options, std::size_t fileCount);
