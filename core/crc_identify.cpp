#include "core/crc_identify.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "core/crc_identify_layouts.h"
#include "core/crc_model_registers.h"

namespace {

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

enum class Outcome : std::uint8_t { kNotTried, kMisses, kFits };

// x^(8 * length) mod every register's generator, for the few lengths that the layouts' spans
// have (one for each header): each is worked out once, not once for every model and layout.
class ZerosFactors {
  public:
    const std::vector<std::uint32_t>& Of(std::uint64_t length) {
        const auto known = std::find_if(known_.begin(), known_.end(),
                                        [&](const auto& entry) { return entry.first == length; });
        if (known != known_.end()) {
            return known->second;
        }
        std::vector<std::uint32_t> factors;
        for (const CrcShiftRegister& reg : TheCrcModelRegisters().registers) {
            factors.push_back(reg.ZerosFactor(length));
        }
        return known_.emplace_back(length, std::move(factors)).second;
    }

  private:
    std::vector<std::pair<std::uint64_t, std::vector<std::uint32_t>>> known_;
};

// What every combination gives for one sample.
std::vector<Outcome> TryEveryCombination(const CrcSampleScan& sample,
                                         std::optional<std::uint32_t> crcApart) {
    const CrcModelRegisters& models = TheCrcModelRegisters();
    const SpanRegisters registers(sample);
    std::vector<Outcome> outcomes(kCombinations, Outcome::kNotTried);
    std::vector<std::uint32_t> overSpan(models.registers.size());
    ZerosFactors zerosFactors;
    ForEachLayout(sample.Length(), crcApart.has_value(),
                  [&](CrcLayout layout, const Span& span, std::size_t w) {
                      for (std::size_t r = 0; r < overSpan.size(); ++r) {
                          overSpan[r] = registers.Over(r, w, span);
                      }
                      // The start value's share depends on the span's length alone.
                      const std::vector<std::uint32_t>& factors =
                          zerosFactors.Of(span.end - span.start);
                      for (std::size_t m = 0; m < kCrcModels.size(); ++m) {
                          const CrcModel& model = kCrcModels[m];
                          const std::size_t r = models.ofModel[m];
                          const CrcShiftRegister& reg = models.registers[r];
                          const std::uint32_t value =
                              overSpan[r] ^ reg.Advance(reg.StartRegister(model.init), factors[r]) ^
                              model.xorout;
                          for (const bool littleEndian : {false, true}) {
                              layout.littleEndian = littleEndian;
                              outcomes[CombinationIndex({m, layout})] =
                                  value == StoredValue(layout, sample, crcApart) ? Outcome::kFits
                                                                                 : Outcome::kMisses;
                          }
                      }
                  });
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
