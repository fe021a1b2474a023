#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/crc32.h"
#include "core/related_checksums.h"
#include "core/stm32_word_crc.h"

// The value quilmar-crc prints: CRC-32/MPEG-2 of the bytes, or, for --stm32, what the STM32 CRC
// unit gives over them as 32-bit little-endian words; with related, every related checksum of
// the same bytes too.
class Checksummer {
  public:
    // start is every register's value before the first byte: kCrcStart, or zero for a part.
    explicit Checksummer(bool stm32, bool related = false, std::uint32_t start = kCrcStart)
        : stm32_(stm32), crc_(start), words_(start) {
        if (related) {
            related_.emplace(start);
        }
    }

    void Update(std::span<const std::uint8_t> bytes);

    // count copies of byte, without holding them: the fill of a gap.
    void UpdateRun(std::uint8_t byte, std::uint64_t count);

    // Parts of the input may be checksummed apart, each by a checksummer of its own from zero
    // registers, and joined in order; the STM32 word order groups bytes from the start of the
    // input, so the parts of one that holds it start on whole words.
    Checksummer PartToJoin() const { return Checksummer(stm32_, related_.has_value(), 0); }
    std::uint64_t PartAlignment() const { return stm32_ || related_ ? 4 : 1; }

    // Takes the bytes that part saw, as if they came after these.
    void Join(const Checksummer& part);

    std::uint64_t Length() const { return length_; }

    // nullopt when the STM32 word order has a tail of 1 to 3 bytes and no pad for it.
    std::optional<std::uint32_t> Value(std::optional<std::uint8_t> pad) const;

    // Of a checksummer made with related.
    RelatedChecksums Related() const { return related_->Finish(); }

  private:
    bool stm32_;
    std::uint32_t crc_;
    Stm32WordCrc words_;
    std::optional<RelatedChecksummer> related_;
    std::uint64_t length_ = 0;
};
