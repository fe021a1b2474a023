#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/crc32.h"
#include "core/stm32_word_crc.h"

// The checksums users mistake for CRC-32/MPEG-2, in the order they are tried and listed.
enum class RelatedModel {
    kMpeg2,               // the Checker's own checksum
    kMpeg2BytesReversed,  // its 4 bytes in the other order, as stored little-endian
    kBzip2,               // every bit inverted (final XOR FFFFFFFF)
    kIsoHdlc,             // reflected in and out, final XOR FFFFFFFF: zlib's CRC-32
    kJamcrc,              // reflected in and out, no final XOR
    kStm32PadFF,          // each aligned 4-byte group reversed, a tail padded with FF
    kStm32Pad00,          // the same with a tail padded with 00
};

inline constexpr std::array<RelatedModel, 7> kRelatedModels = {
    RelatedModel::kMpeg2,      RelatedModel::kMpeg2BytesReversed,
    RelatedModel::kBzip2,      RelatedModel::kIsoHdlc,
    RelatedModel::kJamcrc,     RelatedModel::kStm32PadFF,
    RelatedModel::kStm32Pad00,
};

// The name users and other tools know the model by, e.g. "CRC-32/ISO-HDLC".
std::string_view RelatedModelName(RelatedModel model);

// The model's value when it follows from the CRC-32/MPEG-2 value alone, without the data
// (kMpeg2 itself, kMpeg2BytesReversed, kBzip2); nullopt for the models that need the data.
std::optional<std::uint32_t> RelatedValueOfMpeg2(RelatedModel model, std::uint32_t mpeg2);

struct RelatedChecksums {
    std::array<std::uint32_t, 7> values{};  // indexed by RelatedModel
    std::uint64_t length = 0;               // bytes seen

    std::uint32_t Of(RelatedModel model) const { return values[static_cast<std::size_t>(model)]; }
};

// All seven in one pass over a byte stream: Update in any split, then Finish. Parts of the
// stream may be checksummed apart, each but the first from zero registers, and joined in order.
class RelatedChecksummer {
  public:
    // start is every register's value before the first byte: kCrcStart, or zero for a part.
    explicit RelatedChecksummer(std::uint32_t start = kCrcStart)
        : msbFirst_(start), reflected_(start), stm32_(start) {}

    void Update(std::span<const std::uint8_t> bytes);

    // Takes the bytes that next saw from zero registers, as if they came after these; these must
    // make whole 32-bit words, as the STM32 word order groups them from the start.
    void Join(const RelatedChecksummer& next);

    RelatedChecksums Finish() const;

  private:
    std::uint32_t msbFirst_;
    std::uint32_t reflected_;
    Stm32WordCrc stm32_;
};

// The related model, other than kMpeg2 itself, whose value equals expected, first in list
// order; nullopt when none does (and when expected equals the CRC-32/MPEG-2 value).
std::optional<RelatedModel> RelatedModelMatching(const RelatedChecksums& sums,
                                                 std::uint32_t expected);
