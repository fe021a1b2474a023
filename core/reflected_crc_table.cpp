#include <array>

#include "core/reflected_crc.h"

namespace {

std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (unsigned v = 0; v < 256; ++v) {
        table[v] = ReflectedCrcTableEntry(static_cast<std::uint8_t>(v));
    }
    return table;
}

}  // namespace

std::uint32_t ReflectedCrcTableEntry(std::uint8_t byteValue) {
    std::uint32_t c = byteValue;
    for (int bit = 0; bit < 8; ++bit) {
        c = (c & 1) != 0 ? (c >> 1) ^ kReflectedCrcPolynomial : c >> 1;
    }
    return c;
}

std::uint32_t ReflectedCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    static const std::array<std::uint32_t, 256> table = MakeTable();
    for (const std::uint8_t b : bytes) {
        crc = (crc >> 8) ^ table[(crc ^ b) & 0xFF];
    }
    return crc;
}
