#include "core/crc32.h"

#include <algorithm>
#include <cstdio>

#include "core/crc_engine.h"

GlobalArray<std::int32_t> crcTable;

std::int64_t CrcTableEntry(std::uint8_t byteValue) {
    std::uint32_t c = std::uint32_t{byteValue} << 24;
    for (int bit = 0; bit < 8; ++bit) {
        const bool topBitSet = (c & 0x80000000u) != 0;
        c = topBitSet ? (c << 1) ^ kMsbCrcPolynomial : c << 1;
    }
    return static_cast<std::int32_t>(c);
}

void BuildCrcTable() {
    for (std::int64_t position = 1; position <= 256; ++position) {
        crcTable[position] =
            static_cast<std::int32_t>(CrcTableEntry(static_cast<std::uint8_t>(position - 1)));
    }
}

std::uint32_t CrcOverBytes(std::span<const std::uint8_t> buffer, std::int64_t count) {
    BuildCrcTable();
    if (count <= 0) {
        return kCrcStart;
    }
    const auto length = std::min<std::size_t>(buffer.size(), static_cast<std::uint64_t>(count));
    return MsbCrcUpdate(kCrcStart, buffer.first(length));
}

std::string FormatChecksum(std::uint32_t value) {
    char text[9];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
    return text;
}
