#include "core/stm32_word_crc.h"

#include <algorithm>

#include "core/crc_combine.h"
#include "core/crc_engine.h"

namespace {

// The CRC register after whole words, each reversed; words.size() is a multiple of 4. The
// reversed words go through a small buffer that stays in the first-level cache, so the
// engine's fast path does the rest.
std::uint32_t UpdateWithWords(std::uint32_t crc, std::span<const std::uint8_t> words) {
    std::array<std::uint8_t, 4096> reversed;
    while (!words.empty()) {
        const std::size_t count = std::min(words.size(), reversed.size());
        for (std::size_t i = 0; i < count; i += 4) {
            reversed[i] = words[i + 3];
            reversed[i + 1] = words[i + 2];
            reversed[i + 2] = words[i + 1];
            reversed[i + 3] = words[i];
        }
        crc = MsbCrcUpdate(crc, std::span(reversed).first(count));
        words = words.subspan(count);
    }
    return crc;
}

}  // namespace

void Stm32WordCrc::Update(std::span<const std::uint8_t> bytes) {
    length_ += bytes.size();
    if (tailLength_ != 0) {
        const std::size_t taken = std::min(bytes.size(), tail_.size() - tailLength_);
        std::copy_n(bytes.begin(), taken, tail_.begin() + tailLength_);
        tailLength_ += taken;
        bytes = bytes.subspan(taken);
        if (tailLength_ < tail_.size()) {
            return;
        }
        crc_ = UpdateWithWords(crc_, tail_);
        tailLength_ = 0;
    }
    const std::size_t wholeWords = bytes.size() / 4 * 4;
    crc_ = UpdateWithWords(crc_, bytes.first(wholeWords));
    tailLength_ = bytes.size() - wholeWords;
    std::copy(bytes.begin() + wholeWords, bytes.end(), tail_.begin());
}

std::optional<std::uint32_t> Stm32WordCrc::Value(std::optional<std::uint8_t> pad) const {
    if (tailLength_ == 0) {
        return crc_;
    }
    if (!pad) {
        return std::nullopt;
    }
    std::array<std::uint8_t, 4> padded;
    padded.fill(*pad);
    std::copy_n(tail_.begin(), tailLength_, padded.begin());
    return UpdateWithWords(crc_, padded);
}

void Stm32WordCrc::Join(const Stm32WordCrc& next) {
    crc_ = MsbCrcCombine(crc_, next.crc_, next.length_ - next.tailLength_);
    tail_ = next.tail_;
    tailLength_ = next.tailLength_;
    length_ += next.length_;
}
