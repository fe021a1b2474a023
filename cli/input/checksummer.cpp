#include "cli/input/checksummer.h"

#include <algorithm>
#include <array>

#include "core/crc_combine.h"
#include "core/crc_engine.h"
#include "core/crc_run.h"
#include "formats/image_span.h"

void Checksummer::Update(std::span<const std::uint8_t> bytes) {
    length_ += bytes.size();
    if (stm32_) {
        words_.Update(bytes);
    }
    // The related checksums hold CRC-32/MPEG-2 too.
    if (related_) {
        related_->Update(bytes);
    } else if (!stm32_) {
        crc_ = MsbCrcUpdate(crc_, bytes);
    }
}

void Checksummer::Join(const Checksummer& part) {
    length_ += part.length_;
    if (stm32_) {
        words_.Join(part.words_);
    }
    if (related_) {
        related_->Join(*part.related_);
    } else if (!stm32_) {
        crc_ = MsbCrcCombine(crc_, part.crc_, part.length_);
    }
}

void Checksummer::UpdateRun(std::uint8_t byte, std::uint64_t count) {
    if (!stm32_ && !related_) {
        length_ += count;
        crc_ = MsbCrcUpdateRun(crc_, byte, count);
        return;
    }
    // The word order and the related checksums need the bytes themselves: one buffer of fill,
    // fed again and again, runs at the engine's speed.
    std::array<std::uint8_t, kFillChunk> buffer;
    buffer.fill(byte);
    while (count != 0) {
        const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(count, buffer.size()));
        Update(std::span(buffer).first(part));
        count -= part;
    }
}

std::optional<std::uint32_t> Checksummer::Value(std::optional<std::uint8_t> pad) const {
    if (stm32_) {
        return words_.Value(pad);
    }
    return related_ ? related_->Finish().Of(RelatedModel::kMpeg2) : crc_;
}
