#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cli/image_span.h"

// The options that read firmware files as the chip sees them and write the checksum into them.
enum class InputFormat { kBinary, kIntelHex, kSrec };

struct InsertAt {
    bool atEnd = false;  // right after the image's last byte
    std::uint64_t address = 0;
};

struct FirmwareOptions {
    bool stm32 = false;                 // --stm32
    std::optional<std::uint8_t> pad;    // --pad BYTE
    bool ihex = false;                  // --ihex
    bool srec = false;                  // --srec
    std::optional<ImageSpan> range;     // --range START:END
    std::optional<std::uint8_t> fill;   // --fill BYTE
    std::optional<InsertAt> insert;     // --insert ADDR
    std::optional<std::string> output;  // -o OUT
    std::optional<bool> littleEndian;   // --endian big|little

    // Whether any of them was given.
    bool Any() const;
    // Whether the input is read as a memory image rather than streamed.
    bool UsesImage() const { return ihex || srec || range || insert; }
    InputFormat Format() const {
        return ihex ? InputFormat::kIntelHex : srec ? InputFormat::kSrec : InputFormat::kBinary;
    }
    std::uint8_t Fill() const { return fill.value_or(0xFF); }
};

// Takes the value of one of these options: --pad, --range, --fill, --insert, -o, --endian.
// Returns the usage problem of a value that does not parse, else an empty string.
std::string TakeFirmwareValue(FirmwareOptions& options, std::string_view name,
                              const std::string& value);

// The usage problem of options given together that do not make sense, else an empty string.
// fileCount counts standard input as one.
std::string FirmwareOptionsProblem(const FirmwareOptions& options, std::size_t fileCount);
