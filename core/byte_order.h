#pragma once

// Numbers laid out in bytes: loads and stores of a fixed byte order and byte reversal. Every
// format, sample and register that meets bytes in a given order goes through these, so that the
// order is said once at the call and done once here.

#include <cstdint>

constexpr std::uint16_t ReverseBytes16(std::uint16_t value) {
    return static_cast<std::uint16_t>(value >> 8 | value << 8);
}

constexpr std::uint32_t ReverseBytes32(std::uint32_t value) {
    return value >> 24 | (value >> 8 & 0xFF00) | (value << 8 & 0xFF0000) | value << 24;
}

constexpr std::uint16_t LoadBigEndian16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

constexpr std::uint32_t LoadBigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

constexpr std::uint32_t LoadLittleEndian32(const std::uint8_t* bytes) {
    return ReverseBytes32(LoadBigEndian32(bytes));
}

constexpr void StoreBigEndian32(std::uint32_t value, std::uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

constexpr void StoreLittleEndian32(std::uint32_t value, std::uint8_t* bytes) {
    StoreBigEndian32(ReverseBytes32(value), bytes);
}
