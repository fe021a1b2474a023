#include "core/stm32_word_crc.h"

#include <algorithm>

#include "core/crc_combine.h"
#include "core/crc_engine.h"
#include "core/crc_shift_register.h"

namespace {

// The CRC register after whole words, each reversed; words.size() is a multiple of 4. The
// engine's search kind swaps the words' bytes in its load, where a copy that reversed them first
// took longer than the checksum itself.
std::uint32_t UpdateWithWords(std::uint32_t crc, std::span<const std::uint8_t> words) {
    static const CrcShiftRegister kRegister(kMsbCrcPolynomial, false);
    return kRegister.Update(crc, words, 4);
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
