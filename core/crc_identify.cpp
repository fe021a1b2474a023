#include "core/crc_identify.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

#include "core/crc_shift_register.h"

namespace {

constexpr std::array<CrcPlace, 3> kPlaces = {CrcPlace::kLast, CrcPlace::kFirst, CrcPlace::kApart};
constexpr std::array<unsigned, 3> kWordSizes = {1, 2, 4};
constexpr std::size_t kHeaders = kMaxHeader + 1;
constexpr std::size_t kCombinations =
    kPlaces.size() * kHeaders * kWordSizes.size() * 2 * kCrcModels.size();

// Every span of a sample this long or longer shares one middle, which each register passes
// over once; the spans of a shorter sample are each taken whole.
constexpr std::size_t kSharedMiddleFrom = 64;
// The latest start of a span: a CRC in the first 4 bytes and the longest header after it.
constexpr std::size_t kLatestStart = 4 + kMaxHeader;

// One register per generator and bit order among the models, so that the models that share
// them share every pass over the data.
struct ModelRegisters {
    std::vector<CrcShiftRegister> registers;
    std::array<std::size_t, kCrcModels.size()> ofModel{};
};

const ModelRegisters& TheModelRegisters() {
    static const ModelRegisters kRegisters = [] {
        ModelRegisters made;
        for (std::size_t m = 0; m < kCrcModels.size(); ++m) {
            const CrcModel& model = kCrcModels[m];
            const auto same = std::find_if(
                made.registers.begin(), made.registers.end(), [&](const CrcShiftRegister& r) {
                    return r.Polynomial() == model.polynomial && r.Reflected() == model.reflected;
                });
            made.ofModel[m] = static_cast<std::size_t>(same - made.registers.begin());
            if (same == made.registers.end()) {
                made.registers.emplace_back(model.polynomial, model.reflected);
            }
        }
        return made;
    }();
    return kRegisters;
}

std::size_t CombinationIndex(const CrcFit& fit) {
    const auto place = static_cast<std::size_t>(fit.layout.place);
    const auto word = static_cast<std::size_t>(
        std::find(kWordSizes.begin(), kWordSizes.end(), fit.layout.wordSize) - kWordSizes.begin());
    return (((place * kHeaders + fit.layout.header) * kWordSizes.size() + word) * 2 +
            (fit.layout.littleEndian ? 1 : 0)) *
               kCrcModels.size() +
           fit.model;
}

CrcFit CombinationAt(std::size_t index) {
    CrcFit fit;
    fit.model = index % kCrcModels.size();
    index /= kCrcModels.size();
    fit.layout.littleEndian = index % 2 != 0;
    index /= 2;
    fit.layout.wordSize = kWordSizes[index % kWordSizes.size()];
    index /= kWordSizes.size();
    fit.layout.header = static_cast<unsigned>(index % kHeaders);
    fit.layout.place = kPlaces[index / kHeaders];
    return fit;
}

std::uint32_t ReverseBytes(std::uint32_t value) {
    return value >> 24 | (value >> 8 & 0xFF00) | (value << 8 & 0xFF0000) | value << 24;
}

std::uint32_t BigEndianAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// The words of wordSize in from with their bytes swapped, written to to; from holds whole words.
void SwapWords(std::span<const std::uint8_t> from, unsigned wordSize, std::uint8_t* to) {
    for (std::size_t i = 0; i < from.size(); i += wordSize) {
        if (wordSize == 4) {
            std::uint32_t word;
            std::memcpy(&word, from.data() + i, 4);
            word = __builtin_bswap32(word);
            std::memcpy(to + i, &word, 4);
        } else {
            std::uint16_t word;
            std::memcpy(&word, from.data() + i, 2);
            word = __builtin_bswap16(word);
            std::memcpy(to + i, &word, 2);
        }
    }
}

// The register after the few bytes at the ends of a span, taken as words of wordSize with their
// bytes swapped: at most kSharedMiddleFrom bytes, as every span of a shorter sample.
std::uint32_t UpdateWords(const CrcShiftRegister& reg, std::uint32_t crc,
                          std::span<const std::uint8_t> bytes, unsigned wordSize) {
    if (wordSize == 1) {
        return reg.Update(crc, bytes);
    }
    std::array<std::uint8_t, kSharedMiddleFrom> swapped;
    SwapWords(bytes, wordSize, swapped.data());
    return reg.Update(crc, std::span(swapped).first(bytes.size()));
}

// The span [start, end) of a sample that a layout's CRC covers.
struct Span {
    std::size_t start;
    std::size_t end;
};

std::optional<Span> CoveredSpan(const CrcLayout& layout, std::size_t length) {
    if (layout.place != CrcPlace::kApart && length < 4) {
        return std::nullopt;
    }
    const std::size_t start = layout.header + (layout.place == CrcPlace::kFirst ? 4 : 0);
    const std::size_t end = layout.place == CrcPlace::kLast ? length - 4 : length;
    if (start >= end || (end - start) % layout.wordSize != 0) {
        return std::nullopt;
    }
    return Span{start, end};
}

std::uint32_t StoredValue(const CrcLayout& layout, const CrcSample& sample) {
    const std::size_t length = sample.bytes.size();
    const std::uint32_t value = layout.place == CrcPlace::kApart ? *sample.crc
                                : layout.place == CrcPlace::kLast
                                    ? BigEndianAt(sample.bytes, length - 4)
                                    : BigEndianAt(sample.bytes, 0);
    return layout.littleEndian ? ReverseBytes(value) : value;
}

// The registers of one sample over any covered span. A span of whole words ends 0 or 4 bytes
// after length - 4, so it starts at an offset of the same remainder as length modulo the
// word size; the bytes from the first such offset at or after kLatestStart to length - 4 are
// then inside every span of that word size, and each register passes over them once per word
// size.
class SampleRegisters {
  public:
    SampleRegisters(std::span<const std::uint8_t> bytes, const ModelRegisters& models)
        : bytes_(bytes), models_(models) {
        shared_ = bytes.size() >= kSharedMiddleFrom;
        if (!shared_) {
            return;
        }
        middleEnd_ = bytes.size() - 4;
        middle_.resize(models.registers.size());
        for (std::size_t w = 0; w < kWordSizes.size(); ++w) {
            const unsigned wordSize = kWordSizes[w];
            middleStart_[w] = kLatestStart + (bytes.size() - kLatestStart) % wordSize;
            PassOverMiddle(w);
        }
    }

    // The register of models_.registers[r] over [span.start, span.end) as words of the size
    // kWordSizes[w], from a zero register.
    std::uint32_t Over(std::size_t r, std::size_t w, const Span& span) const {
        const CrcShiftRegister& reg = models_.registers[r];
        const unsigned wordSize = kWordSizes[w];
        if (!shared_ || span.start > middleStart_[w] || span.end < middleEnd_) {
            return UpdateWords(reg, 0, Bytes(span.start, span.end), wordSize);
        }
        std::uint32_t crc = UpdateWords(reg, 0, Bytes(span.start, middleStart_[w]), wordSize);
        crc = reg.Advance(crc, middle_[r][w].factor) ^ middle_[r][w].crc;
        return UpdateWords(reg, crc, Bytes(middleEnd_, span.end), wordSize);
    }

  private:
    struct Middle {
        std::uint32_t crc = 0;     // the register over the middle from zero
        std::uint32_t factor = 0;  // what moves a register on over the middle's length
    };

    std::span<const std::uint8_t> Bytes(std::size_t start, std::size_t end) const {
        return bytes_.subspan(start, end - start);
    }

    // Each block goes through every register while it is still in the second-level cache.
    void PassOverMiddle(std::size_t w) {
        constexpr std::size_t kBlock = 64 * 1024;
        const unsigned wordSize = kWordSizes[w];
        const auto middle = Bytes(middleStart_[w], middleEnd_);
        for (std::size_t r = 0; r < middle_.size(); ++r) {
            middle_[r][w].factor = models_.registers[r].ZerosFactor(middle.size());
        }
        std::vector<std::uint8_t> swapped(wordSize == 1 ? 0 : kBlock);
        for (std::size_t at = 0; at < middle.size(); at += kBlock) {
            auto block = middle.subspan(at, std::min(kBlock, middle.size() - at));
            if (wordSize != 1) {
                SwapWords(block, wordSize, swapped.data());
                block = std::span(swapped).first(block.size());
            }
            for (std::size_t r = 0; r < middle_.size(); ++r) {
                middle_[r][w].crc = models_.registers[r].Update(middle_[r][w].crc, block);
            }
        }
    }

    std::span<const std::uint8_t> bytes_;
    const ModelRegisters& models_;
    bool shared_ = false;
    std::array<std::size_t, kWordSizes.size()> middleStart_{};
    std::size_t middleEnd_ = 0;
    std::vector<std::array<Middle, kWordSizes.size()>> middle_;  // [register][word size]
};

enum class Outcome : std::uint8_t { kNotTried, kMisses, kFits };

// What every combination gives for one sample.
std::vector<Outcome> TryEveryCombination(const CrcSample& sample) {
    const ModelRegisters& models = TheModelRegisters();
    const SampleRegisters registers(sample.bytes, models);
    std::vector<Outcome> outcomes(kCombinations, Outcome::kNotTried);
    std::vector<std::uint32_t> overSpan(models.registers.size());
    for (const CrcPlace place : kPlaces) {
        if ((place == CrcPlace::kApart) != sample.crc.has_value()) {
            continue;
        }
        for (unsigned header = 0; header <= kMaxHeader; ++header) {
            for (std::size_t w = 0; w < kWordSizes.size(); ++w) {
                CrcLayout layout{place, false, header, kWordSizes[w]};
                const std::optional<Span> span = CoveredSpan(layout, sample.bytes.size());
                if (!span) {
                    continue;
                }
                for (std::size_t r = 0; r < overSpan.size(); ++r) {
                    overSpan[r] = registers.Over(r, w, *span);
                }
                for (std::size_t m = 0; m < kCrcModels.size(); ++m) {
                    const CrcModel& model = kCrcModels[m];
                    const CrcShiftRegister& reg = models.registers[models.ofModel[m]];
                    // The start value's share depends on the span's length alone.
                    const std::uint32_t value =
                        overSpan[models.ofModel[m]] ^
                        reg.AfterZeros(reg.StartRegister(model.init), span->end - span->start) ^
                        model.xorout;
                    for (const bool littleEndian : {false, true}) {
                        layout.littleEndian = littleEndian;
                        outcomes[CombinationIndex({m, layout})] =
                            value == StoredValue(layout, sample) ? Outcome::kFits
                                                                 : Outcome::kMisses;
                    }
                }
            }
        }
    }
    return outcomes;
}

auto SimplicityKey(const CrcFit& fit) {
    return std::make_tuple(kCrcModels[fit.model].name.empty(), fit.layout.header,
                           fit.layout.wordSize, static_cast<int>(fit.layout.place),
                           fit.layout.littleEndian, fit.model);
}

}  // namespace

CrcIdentification IdentifyCrc(std::span<const CrcSample> samples) {
    std::vector<Outcome> common(kCombinations, Outcome::kFits);
    for (const CrcSample& sample : samples) {
        const std::vector<Outcome> outcomes = TryEveryCombination(sample);
        for (std::size_t c = 0; c < kCombinations; ++c) {
            common[c] = std::min(common[c], outcomes[c]);
        }
    }
    CrcIdentification found;
    for (std::size_t c = 0; c < kCombinations; ++c) {
        if (samples.empty() || common[c] == Outcome::kNotTried) {
            continue;
        }
        ++found.tried;
        if (common[c] == Outcome::kFits) {
            found.fits.push_back(CombinationAt(c));
        }
    }
    std::sort(found.fits.begin(), found.fits.end(),
              [](const CrcFit& a, const CrcFit& b) { return SimplicityKey(a) < SimplicityKey(b); });
    return found;
}
