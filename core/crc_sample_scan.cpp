#include "core/crc_sample_scan.h"

#include "core/crc_model_registers.h"

namespace {

// Each block goes through every register while it is still in the first- or second-level
// cache. A multiple of 4, so that blocks hold whole words.
constexpr std::size_t kBlock = 64 * 1024;

constexpr unsigned kWordSizes[] = {1, 2, 4};

}  // namespace

// One loop per word size, without a branch inside, which the compiler turns into vector code.
void SwapWords(std::span<const std::uint8_t> from, unsigned wordSize, std::uint8_t* to) {
    const std::uint8_t* bytes = from.data();
    if (wordSize == 4) {
        for (std::size_t i = 0; i < from.size(); i += 4) {
            to[i] = bytes[i + 3];
            to[i + 1] = bytes[i + 2];
            to[i + 2] = bytes[i + 1];
            to[i + 3] = bytes[i];
        }
        return;
    }
    for (std::size_t i = 0; i < from.size(); i += 2) {
        to[i] = bytes[i + 1];
        to[i + 1] = bytes[i];
    }
}

// kLatestStart is a multiple of 4, so the first offset at or after it with remainder r modulo
// a word size is kLatestStart + r.
static_assert(CrcSampleScan::kLatestStart % 4 == 0);

CrcSampleScan::CrcSampleScan() : middle_(TheCrcModelRegisters().registers.size()) {
    for (const unsigned wordSize : kWordSizes) {
        for (unsigned remainder = 0; remainder < wordSize; ++remainder) {
            passedTo_[PassOf(wordSize, remainder)] = kLatestStart + remainder;
        }
    }
}

std::size_t CrcSampleScan::PassOf(unsigned wordSize, std::uint64_t remainder) {
    return wordSize == 1 ? 0 : wordSize == 2 ? 1 + remainder % 2 : 3 + remainder % 4;
}

void CrcSampleScan::Update(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    if (length_ < kHeadBytes) {
        const std::size_t taken =
            std::min(bytes.size(), kHeadBytes - static_cast<std::size_t>(length_));
        std::copy_n(bytes.begin(), taken, head_.begin() + length_);
    }
    // Every pass has got to within kCarried bytes of the end so far.
    const std::size_t carried =
        static_cast<std::size_t>(std::min<std::uint64_t>(length_, kCarried));
    const std::uint64_t windowStart = length_ - carried;
    // The carried bytes and the update's, side by side; held only during the update, so that
    // many samples read one after the other keep little each.
    std::vector<std::uint8_t> window(last_.end() - carried, last_.end());
    window.insert(window.end(), bytes.begin(), bytes.end());
    std::vector<std::uint8_t> swapped;
    length_ += bytes.size();
    // The last 4 bytes may be the CRC: no pass takes them yet.
    const std::uint64_t limit = length_ >= 4 ? length_ - 4 : 0;
    for (const unsigned wordSize : kWordSizes) {
        for (unsigned remainder = 0; remainder < wordSize; ++remainder) {
            const std::size_t pass = PassOf(wordSize, remainder);
            const std::uint64_t from = passedTo_[pass];
            if (limit < from + wordSize) {
                continue;
            }
            const std::uint64_t to = from + (limit - from) / wordSize * wordSize;
            PassOver(pass, wordSize,
                     std::span(window).subspan(static_cast<std::size_t>(from - windowStart),
                                               static_cast<std::size_t>(to - from)),
                     swapped);
            passedTo_[pass] = to;
        }
    }
    const std::size_t kept = std::min(window.size(), kCarried);
    std::copy(window.end() - kept, window.end(), last_.end() - kept);
}

void CrcSampleScan::PassOver(std::size_t pass, unsigned wordSize,
                             std::span<const std::uint8_t> bytes,
                             std::vector<std::uint8_t>& swapped) {
    const std::vector<CrcShiftRegister>& registers = TheCrcModelRegisters().registers;
    for (std::size_t at = 0; at < bytes.size(); at += kBlock) {
        auto block = bytes.subspan(at, std::min(kBlock, bytes.size() - at));
        if (wordSize != 1) {
            swapped.resize(kBlock);
            SwapWords(block, wordSize, swapped.data());
            block = std::span(swapped).first(block.size());
        }
        for (std::size_t r = 0; r < registers.size(); ++r) {
            middle_[r][pass] = registers[r].Update(middle_[r][pass], block);
        }
    }
}

std::uint64_t CrcSampleScan::MiddleStart(unsigned wordSize) const {
    return kLatestStart + length_ % wordSize;
}

std::uint32_t CrcSampleScan::Middle(std::size_t r, unsigned wordSize) const {
    return middle_[r][PassOf(wordSize, length_ % wordSize)];
}
