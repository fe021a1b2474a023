#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/crc32.h"
#include "core/related_checksums.h"

// An image whose last 4 bytes hold the checksum of the bytes before them, read in pieces of any
// size: every byte but the last 4 goes into the related checksums, and the last 4 are kept.
class TrailerSplit {
  public:
    // start is the related checksums' registers before the first byte: kCrcStart, or zero for a
    // part of the image to be joined.
    explicit TrailerSplit(std::uint32_t start = kCrcStart) : sums_(start) {}

    void Update(std::span<const std::uint8_t> bytes);

    // Parts of the image may be split apart and joined in order; they start on whole words, as
    // the related checksums' STM32 word order needs.
    TrailerSplit PartToJoin() const { return TrailerSplit(0); }
    std::uint64_t PartAlignment() const { return 4; }

    // Takes the bytes that part saw, as if they came after these: the bytes held for the trailer
    // so far go before them.
    void Join(const TrailerSplit& part);

    // Whether 4 bytes have come, so that the trailer is whole.
    bool Whole() const { return held_ == trailer_.size(); }

    // The bytes held for the trailer: all that came, when fewer than 4.
    std::size_t Held() const { return held_; }

    // The trailer, read big- or little-endian; only when Whole.
    std::uint32_t Stored(bool littleEndian) const;

    // The related checksums of the bytes before the trailer.
    RelatedChecksums Sums() const { return sums_.Finish(); }

  private:
    RelatedChecksummer sums_;
    std::array<std::uint8_t, 4> trailer_{};
    std::size_t held_ = 0;
};
