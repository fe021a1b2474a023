#include <array>

#include "core/crc_paths.h"
#include "core/reflected_crc.h"

namespace {

// table[k][v] is byte v followed by k zero bytes run through the table loop from a zero
// register. Row 0 is the definition's own table.
using SlicingTables = std::array<std::array<std::uint32_t, 256>, 16>;

SlicingTables MakeSlicingTables() {
    SlicingTables table{};
    for (unsigned v = 0; v < 256; ++v) {
        table[0][v] = ReflectedCrcTableEntry(static_cast<std::uint8_t>(v));
    }
    for (std::size_t k = 1; k < table.size(); ++k) {
        for (unsigned v = 0; v < 256; ++v) {
            const std::uint32_t previous = table[k - 1][v];
            table[k][v] = (previous >> 8) ^ table[0][previous & 0xFF];
        }
    }
    return table;
}

}  // namespace

std::uint32_t ReflectedCrcUpdateSlicing16(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length) {
    static const SlicingTables table = MakeSlicingTables();
    for (; length >= 16; length -= 16, data += 16) {
        // The register meets the first four bytes, the first in its low eight bits; every byte
        // then moves on by the number of bytes behind it in this block.
        const std::uint32_t head =
            crc ^ (data[0] | std::uint32_t{data[1]} << 8 | std::uint32_t{data[2]} << 16 |
                   std::uint32_t{data[3]} << 24);
        crc = table[15][head & 0xFF] ^ table[14][head >> 8 & 0xFF] ^ table[13][head >> 16 & 0xFF] ^
              table[12][head >> 24] ^ table[11][data[4]] ^ table[10][data[5]] ^ table[9][data[6]] ^
              table[8][data[7]] ^ table[7][data[8]] ^ table[6][data[9]] ^ table[5][data[10]] ^
              table[4][data[11]] ^ table[3][data[12]] ^ table[2][data[13]] ^ table[1][data[14]] ^
              table[0][data[15]];
    }
    for (; length > 0; --length, ++data) {
        crc = (crc >> 8) ^ table[0][(crc ^ *data) & 0xFF];
    }
    return crc;
}
