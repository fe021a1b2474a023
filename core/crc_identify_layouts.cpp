#include "core/crc_identify_layouts.h"

#include "core/byte_order.h"
#include "core/crc_model_registers.h"

std::optional<Span> CoveredSpan(const CrcLayout& layout, std::uint64_t length) {
    if (layout.place != CrcPlace::kApart && length < 4) {
        return std::nullopt;
    }
    const std::uint64_t start = layout.header + (layout.place == CrcPlace::kFirst ? 4 : 0);
    const std::uint64_t end = layout.place == CrcPlace::kLast ? length - 4 : length;
    if (start >= end || (end - start) % layout.wordSize != 0) {
        return std::nullopt;
    }
    return Span{start, end};
}

std::uint32_t StoredValue(const CrcLayout& layout, const CrcSampleScan& sample,
                          std::optional<std::uint32_t> crcApart) {
    const std::uint32_t value = layout.place == CrcPlace::kApart ? *crcApart
                                : layout.place == CrcPlace::kLast
                                    ? LoadBigEndian32(sample.LastFour().data())
                                    : LoadBigEndian32(sample.Head().data());
    return layout.littleEndian ? ReverseBytes32(value) : value;
}

SpanRegisters::SpanRegisters(const CrcSampleScan& sample) : sample_(sample) {
    const auto& registers = TheCrcModelRegisters().registers;
    hasMiddle_ = sample.Length() >= CrcSampleScan::kHeadBytes;
    factors_.resize(registers.size());
    for (std::size_t r = 0; hasMiddle_ && r < registers.size(); ++r) {
        for (std::size_t w = 0; w < kWordSizes.size(); ++w) {
            factors_[r][w] =
                registers[r].ZerosFactor(sample.Length() - 4 - sample.MiddleStart(kWordSizes[w]));
        }
    }
}

std::uint32_t SpanRegisters::Over(std::size_t r, std::size_t w, const Span& span) const {
    const CrcShiftRegister& reg = TheCrcModelRegisters().registers[r];
    const unsigned wordSize = kWordSizes[w];
    const auto head = sample_.Head();
    const auto start = static_cast<std::size_t>(span.start);
    if (!hasMiddle_) {
        const auto end = static_cast<std::size_t>(span.end);
        return reg.Update(0, head.subspan(start, end - start), wordSize);
    }
    const auto middleStart = static_cast<std::size_t>(sample_.MiddleStart(wordSize));
    std::uint32_t crc = reg.Update(0, head.subspan(start, middleStart - start), wordSize);
    crc = reg.Advance(crc, factors_[r][w]) ^ sample_.Middle(r, wordSize);
    const auto after = static_cast<std::size_t>(span.end - (sample_.Length() - 4));
    return reg.Update(crc, sample_.LastFour().first(after), wordSize);
}
