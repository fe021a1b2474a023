#include <array>

#include "core/crc32.h"
#include "core/crc_engine.h"

namespace {

std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v) {
        table[v] = static_cast<std::uint32_t>(CrcTableEntry(static_cast<std::uint8_t>(v)));
    }
    return table;
}

}  // namespace

std::uint32_t MsbCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = MakeTable();
    for (const std::uint8_t b : bytes) {
        crc = (crc << 8) ^ table[(crc >> 24) ^ b];
    }
    return crc;
}
