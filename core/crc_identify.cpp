#include "core/crc_identify.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "core/byte_order.h"
#include "core/crc_model_registers.h"
#include "core/crc_shift_register.h"

namespace {

constexpr std::array<CrcPlace, 3> kPlaces = {CrcPlace::kLast, CrcPlace::kFirst, CrcPlace::kApart};
constexpr std::array<unsigned, 3> kWordSizes = {1, 2, 4};
constexpr std::size_t kHeaders = kMaxHeader + 1;
constexpr std::size_t kCombinations =
    kPlaces.size() * kHeaders * kWordSizes.size() * 2 * kCrcModels.size();

static_assert(CrcSampleScan::kLatestStart == 4 + kMaxHeader);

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

// The span [start, end) of a sample that a layout's CRC covers.
struct Span {
    std::uint64_t start;
    std::uint64_t end;
};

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

// The register r of the models over a covered span of sample, its words of kWordSizes[w]
// swapped, from a zero register: a sample with a middle (core/crc_sample_scan.h) has it moved
// on over the middle, with the bytes before and after it; a shorter one is all in its head.
class SpanRegisters {
  public:
    explicit SpanRegisters(const CrcSampleScan& sample) : sample_(sample) {
        const auto& registers = TheCrcModelRegisters().registers;
        hasMiddle_ = sample.Length() >= CrcSampleScan::kHeadBytes;
        factors_.resize(registers.size());
        for (std::size_t r = 0; hasMiddle_ && r < registers.size(); ++r) {
            for (std::size_t w = 0; w < kWordSizes.size(); ++w) {
                factors_[r][w] = registers[r].ZerosFactor(sample.Length() - 4 -
                                                          sample.MiddleStart(kWordSizes[w]));
            }
        }
    }

    std::uint32_t Over(std::size_t r, std::size_t w, const Span& span) const {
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

  private:
    const CrcSampleScan& sample_;
    bool hasMiddle_ = false;
    std::vector<std::array<std::uint32_t, kWordSizes.size()>> factors_;  // [register][word size]
};

enum class Outcome : std::uint8_t { kNotTried, kMisses, kFits };

// What every combination gives for one sample.
std::vector<Outcome> TryEveryCombination(const CrcSampleScan& sample,
                                         std::optional<std::uint32_t> crcApart) {
    const CrcModelRegisters& models = TheCrcModelRegisters();
    const SpanRegisters registers(sample);
    std::vector<Outcome> outcomes(kCombinations, Outcome::kNotTried);
    std::vector<std::uint32_t> overSpan(models.registers.size());
    for (const CrcPlace place : kPlaces) {
        if ((place == CrcPlace::kApart) != crcApart.has_value()) {
            continue;
        }
        for (unsigned header = 0; header <= kMaxHeader; ++header) {
            for (std::size_t w = 0; w < kWordSizes.size(); ++w) {
                CrcLayout layout{place, false, header, kWordSizes[w]};
                const std::optional<Span> span = CoveredSpan(layout, sample.Length());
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
                            value == StoredValue(layout, sample, crcApart) ? Outcome::kFits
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

CrcIdentification IdentifyCrc(std::span<const CrcSampleScan> samples,
                              std::optional<std::uint32_t> crcApart) {
    std::vector<Outcome> common(kCombinations, Outcome::kFits);
    for (const CrcSampleScan& sample : samples) {
        const std::vector<Outcome> outcomes = TryEveryCombination(sample, crcApart);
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
