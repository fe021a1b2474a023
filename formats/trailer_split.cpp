#include "formats/trailer_split.h"

#include <algorithm>

#include "core/byte_order.h"

void TrailerSplit::Update(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= trailer_.size()) {
        sums_.Update(std::span(trailer_).first(held_));
        sums_.Update(bytes.first(bytes.size() - trailer_.size()));
        std::copy(bytes.end() - trailer_.size(), bytes.end(), trailer_.begin());
        held_ = trailer_.size();
        return;
    }
    for (const std::uint8_t byte : bytes) {
        if (held_ == trailer_.size()) {
            sums_.Update(std::span(trailer_).first(1));
            std::copy(trailer_.begin() + 1, trailer_.end(), trailer_.begin());
            --held_;
        }
        trailer_[held_++] = byte;
    }
}

void TrailerSplit::Join(const TrailerSplit& part) {
    if (!part.Whole()) {
        Update(std::span(part.trailer_).first(part.held_));
        return;
    }
    sums_.Update(std::span(trailer_).first(held_));
    sums_.Join(part.sums_);
    trailer_ = part.trailer_;
    held_ = part.held_;
}

std::uint32_t TrailerSplit::Stored(bool littleEndian) const {
    return littleEndian ? LoadLittleEndian32(trailer_.data()) : LoadBigEndian32(trailer_.data());
}
