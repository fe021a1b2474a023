#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/related_checksums.h"

// An image whose last 4 bytes hold the checksum of the bytes before them, read in pieces of any
// size: every byte but the last 4 goes into the related checksums, and the last 4 are kept.
class TrailerSplit {
  public:
    void Take(std::span<const std::uint8_t> bytes);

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
