#include "core/related_checksums.h"

#include <algorithm>

#include "core/byte_order.h"
#include "core/crc_combine.h"
#include "core/crc_engine.h"
#include "core/reflected_crc.h"

namespace {

// Each engine sees a block while it is still in the first- or second-level cache, so the data
// comes from memory once for all three.
constexpr std::size_t kBlockSize = 64 * 1024;

}  // namespace

std::string_view RelatedModelName(RelatedModel model) {
    switch (model) {
        case RelatedModel::kMpeg2:
            return "CRC-32/MPEG-2";
        case RelatedModel::kMpeg2BytesReversed:
            return "CRC-32/MPEG-2 bytes reversed";
        case RelatedModel::kBzip2:
            return "CRC-32/BZIP2";
        case RelatedModel::kIsoHdlc:
            return "CRC-32/ISO-HDLC";
        case RelatedModel::kJamcrc:
            return "CRC-32/JAMCRC";
        case RelatedModel::kStm32PadFF:
            return "STM32 words pad FF";
        case RelatedModel::kStm32Pad00:
            return "STM32 words pad 00";
    }
    return {};
}

std::optional<std::uint32_t> RelatedValueOfMpeg2(RelatedModel model, std::uint32_t mpeg2) {
    switch (model) {
        case RelatedModel::kMpeg2:
            return mpeg2;
        case RelatedModel::kMpeg2BytesReversed:
            return ReverseBytes32(mpeg2);
        case RelatedModel::kBzip2:
            return ~mpeg2;
        default:
            return std::nullopt;
    }
}

void RelatedChecksummer::Update(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const auto block = bytes.first(std::min(bytes.size(), kBlockSize));
        msbFirst_ = MsbCrcUpdate(msbFirst_, block);
        reflected_ = ReflectedCrcUpdate(reflected_, block);
        stm32_.Update(block);
        bytes = bytes.subspan(block.size());
    }
}

void RelatedChecksummer::Join(const RelatedChecksummer& next) {
    const std::uint64_t length = next.stm32_.Length();
    msbFirst_ = MsbCrcCombine(msbFirst_, next.msbFirst_, length);
    reflected_ = ReflectedCrcCombine(reflected_, next.reflected_, length);
    stm32_.Join(next.stm32_);
}

RelatedChecksums RelatedChecksummer::Finish() const {
    RelatedChecksums sums;
    const auto set = [&sums](RelatedModel model, std::uint32_t value) {
        sums.values[static_cast<std::size_t>(model)] = value;
    };
    for (const RelatedModel model :
         {RelatedModel::kMpeg2, RelatedModel::kMpeg2BytesReversed, RelatedModel::kBzip2}) {
        set(model, *RelatedValueOfMpeg2(model, msbFirst_));
    }
    set(RelatedModel::kIsoHdlc, ~reflected_);
    set(RelatedModel::kJamcrc, reflected_);
    // A pad always completes the tail, so both values exist.
    set(RelatedModel::kStm32PadFF, *stm32_.Value(0xFF));
    set(RelatedModel::kStm32Pad00, *stm32_.Value(0x00));
    sums.length = stm32_.Length();
    return sums;
}

std::optional<RelatedModel> RelatedModelMatching(const RelatedChecksums& sums,
                                                 std::uint32_t expected) {
    if (expected == sums.Of(RelatedModel::kMpeg2)) {
        return std::nullopt;
    }
    const auto found = std::find_if(kRelatedModels.begin() + 1, kRelatedModels.end(),
                                    [&](RelatedModel model) { return sums.Of(model) == expected; });
    if (found == kRelatedModels.end()) {
        return std::nullopt;
    }
    return *found;
}
