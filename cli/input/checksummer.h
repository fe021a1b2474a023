#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/related_checksums.h"
#include "core/stm32_word_crc.h"

// The value quilmar-crc prints: CRC-32/MPEG-2 of the bytes, or, for --stm32, what the STM32 CRC
// unit gives over them as 32-bit little-endian words; with related, every related checksum of
// the same bytes too.
class Checksummer {
  public:
    explicit Checksummer(bool stm32, bool related = false) : stm32_(stm32) {
        if (related) {
            related_.emplace();
        }
    }

    void Update(std::span<const std::uint8_t> bytes);

    // count copies of byte, without holding them: the fill of a gap.
    void UpdateRun(std::uint8_t byte, std::uint64_t count);

    // Whether parts of the input may be checksummed apart and joined: CRC-32/MPEG-2 alone.
    bool Joinable() const { return !stm32_ && !related_; }

    // Of a joinable checksummer: takes length bytes whose register from zero is part.
    void Join(std::uint32_t part, std::uint64_t length);

    std::uint64_t Length() const { return length_; }

    // nullopt when the STM32 word order has a tail of 1 to 3 bytes and no pad for it.
    std::optional<std::uint32_t> Value(std::optional<std::uint8_t> pad) const;

    // Of a checksummer made with related.
    RelatedChecksums Related() const { return related_->Finish(); }

  private:
    bool stm32_;
    std::uint32_t crc_ = kCrcStart;
    Stm32WordCrc words_;
    std::optional<RelatedChecksummer> related_;
    std::uint64_t length_ = 0;
};
