#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "formats/image_span.h"
#include "formats/record.h"

// The options that read firmware files as the chip sees them and write the checksum into them.

struct InsertAt {
    bool atEnd = false;  // right after the image's last byte
    std::uint64_t address = 0;
    std::string symbol;  // an ELF file's symbol whose 4 bytes take it, else empty
};

struct FirmwareOptions {
    bool stm32 = false;                 // --stm32
    std::optional<std::uint8_t> pad;    // --pad BYTE
    bool ihex = false;                  // --ihex
    bool srec = false;                  // --srec
    bool elf = false;                   // --elf
    bool regions = false;               // --regions
    std::optional<ImageSpan> range;     // --range START:END
    std::optional<std::uint8_t> fill;   // --fill BYTE
    std::optional<InsertAt> insert;     // --insert ADDR
    std::optional<std::string> output;  // -o OUT
    std::optional<bool> littleEndian;   // --endian big|little
    std::optional<std::uint64_t> base;  // --base ADDRESS: where --compare puts a binary

    // Whether the input is read as a memory image rather than streamed whole.
    bool UsesImage() const { return ihex || srec || elf || regions || range || insert; }
    // The record format the input is read in; nullopt for a binary file.
    std::optional<RecordFormat> Records() const {
        if (ihex) {
            return RecordFormat::kIntelHex;
        }
        if (srec) {
            return RecordFormat::kSrec;
        }
        return std::nullopt;
    }
    std::uint8_t Fill() const { return fill.value_or(0xFF); }
};
