#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "core/crc32.h"

// The value of the STM32 microcontrollers' CRC unit in its reset configuration when firmware
// feeds it 32-bit words read from little-endian memory: the CRC-32/MPEG-2 of the data with each
// aligned group of 4 bytes taken last byte first. Splitting the bytes over several Update calls
// gives the same value as one call over all of them.
class Stm32WordCrc {
  public:
    // start is the register before the first word: kCrcStart, or zero for a part to be joined.
    explicit Stm32WordCrc(std::uint32_t start = kCrcStart) : crc_(start) {}

    void Update(std::span<const std::uint8_t> bytes);

    std::uint64_t Length() const { return length_; }

    // The unit's value. Firmware pads a tail of 1 to 3 bytes to a whole word: the pad bytes go
    // after the data, before the word is reversed. Without a pad such a tail has no value
    // (nullopt); a pad is ignored when the length is a multiple of 4.
    std::optional<std::uint32_t> Value(std::optional<std::uint8_t> pad = std::nullopt) const;

    // Takes the bytes that next saw from a zero register, as if they came after these. The words
    // are grouped from the start of the data, so these must be whole words.
    void Join(const Stm32WordCrc& next);

  private:
    std::uint32_t crc_;
    std::array<std::uint8_t, 4> tail_{};
    std::size_t tailLength_ = 0;
    std::uint64_t length_ = 0;
};
