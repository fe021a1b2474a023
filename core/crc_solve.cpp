#include "core/crc_solve.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "core/crc_identify_layouts.h"
#include "core/crc_model_registers.h"
#include "core/crc_shift_register.h"
#include "core/crc_solve_headers.h"
#include "core/crc_solve_start.h"
#include "core/gf2_polynomial.h"
#include "core/reflected_crc.h"

namespace {

// A fit needs a sample's worth of bits beyond those that determined it, as a catalogue model
// has in each sample: fewer pass random data too often to tell anything.
constexpr int kLeastCheckBits = 32;

std::uint32_t Reflected(bool reflect, std::uint32_t value) {
    return reflect ? ReverseBits32(value) : value;
}

// A generator in one bit order, with each sample's register over its covered span from zero and
// the factor that moves a register on over that span, which every reading of the span shares.
struct Candidate {
    const CrcShiftRegister* reg;
    std::vector<std::uint32_t> overSpans;
    std::vector<std::uint32_t> spanFactors;
    bool fromGcd;
};

// One layout in one byte order, with input and output reflected or not, and what it reads of
// every sample.
struct Reading {
    CrcLayout layout;
    bool refin;
    bool refout;
    std::vector<std::uint64_t> covered;  // bytes
    std::vector<std::uint32_t> stored;   // as stored, its byte order applied
};

// Sample i shares its length with the earlier sample first.
struct Pair {
    std::size_t sample;
    std::size_t first;
};

// The bytes a span covers as the register takes them: words' bytes swapped, and each byte's
// bits reversed when the input is reflected; reversed, the last bit is the highest coefficient.
Gf2Polynomial MessageOf(std::span<const std::uint8_t> bytes, unsigned wordSize, bool refin,
                        bool reversed = false) {
    std::vector<std::uint8_t> message(bytes.begin(), bytes.end());
    for (std::size_t i = 0; i < message.size(); i += wordSize) {
        std::reverse(message.begin() + static_cast<std::ptrdiff_t>(i),
                     message.begin() + static_cast<std::ptrdiff_t>(i + wordSize));
    }
    if (reversed) {
        std::reverse(message.begin(), message.end());
    }
    if (refin != reversed) {
        static constexpr std::array<std::uint8_t, 256> kReflectedBytes = [] {
            std::array<std::uint8_t, 256> reflected{};
            for (unsigned byte = 0; byte < 256; ++byte) {
                reflected[byte] = static_cast<std::uint8_t>(ReverseBits32(byte) >> 24);
            }
            return reflected;
        }();
        for (std::uint8_t& byte : message) {
            byte = kReflectedBytes[byte];
        }
    }
    return Gf2Polynomial::FromBytesMsbFirst(message);
}

// A generator with the factor (x + 1)^k takes k bits of any start for a final XOR of its own
// at every length, up to k = 8: x^(8m) + x^(8n) = x^(8m) * (x^(n - m) + 1)^8, so a start that is
// a multiple of P / (x + 1)^k adds the same to the register whatever the length. Such pairs are
// one model; no sample parts them.
unsigned EquivalentStartBits(std::uint32_t polynomial) {
    Gf2Polynomial generator(polynomial);
    generator.AddPower(32);
    const Gf2Polynomial xPlusOne(3);
    unsigned bits = 0;
    for (Gf2Division division = Divide(generator, xPlusOne);
         bits < 8 && division.remainder.IsZero(); division = Divide(division.quotient, xPlusOne)) {
        ++bits;
    }
    return bits;
}

auto SimplicityKey(const SolvedFit& fit) {
    return std::make_tuple(CatalogueName(fit.model).empty(), fit.freeBits, fit.layout.header,
                           fit.layout.wordSize, static_cast<int>(fit.layout.place),
                           fit.layout.littleEndian, fit.model.refin, fit.model.refout,
                           fit.model.polynomial, fit.model.init);
}

class Solver {
  public:
    Solver(std::span<const CrcSampleScan> samples, const CrcIdentification& catalogue)
        : samples_(samples), catalogue_(catalogue) {
        std::map<std::uint64_t, std::size_t> firstOfLength;
        std::map<std::uint64_t, std::size_t> ofLength;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const auto [first, isNew] = firstOfLength.emplace(samples[i].Length(), i);
            if (!isNew) {
                pairs_.push_back({i, first->second});
            }
            solution_.mostOfOneLength =
                std::max(solution_.mostOfOneLength, ++ofLength[samples[i].Length()]);
            allHeld_ = allHeld_ && samples[i].Held().size() == samples[i].Length();
            spanRegisters_.emplace_back(samples[i]);
        }
        lengths_ = firstOfLength.size();
        // One difference alone has too many divisors of degree 32 to search.
        useGcd_ = allHeld_ && pairs_.size() >= 2;
    }

    void SolveLayout(CrcLayout layout, std::size_t w) {
        std::vector<Span> spans;
        for (const CrcSampleScan& sample : samples_) {
            const std::optional<Span> span = CoveredSpan(layout, sample.Length());
            if (!span) {
                return;
            }
            spans.push_back(*span);
        }
        for (const bool refin : {false, true}) {
            const std::vector<Candidate> known = CatalogueCandidates(spans, w, refin);
            SharedDifferences* differences =
                useGcd_ ? &DifferencesOf(layout, spans, w, refin) : nullptr;
            for (const bool refout : {false, true}) {
                for (const bool littleEndian : {false, true}) {
                    layout.littleEndian = littleEndian;
                    const Reading reading = ReadingOf(layout, spans, refin, refout);
                    for (const Candidate& candidate : known) {
                        TrySolve(reading, candidate);
                    }
                    if (useGcd_) {
                        SolveFromDifferences(reading, spans, *differences);
                    }
                }
            }
        }
    }

    CrcSolution Finish() {
        std::sort(solution_.fits.begin(), solution_.fits.end(),
                  [](const SolvedFit& a, const SolvedFit& b) {
                      return SimplicityKey(a) < SimplicityKey(b);
                  });
        const bool anyPinned = std::any_of(solution_.fits.begin(), solution_.fits.end(),
                                           [](const SolvedFit& fit) { return fit.freeBits == 0; });
        if (solution_.mostOfOneLength < 2) {
            solution_.missing = SolveMissing::kNoTwoOfOneLength;
        } else if (!solution_.fits.empty() && !anyPinned && lengths_ == 1) {
            solution_.missing = SolveMissing::kAnotherLength;
        } else if (pairs_.size() < 2) {
            solution_.missing = SolveMissing::kThirdOfOneLength;
        } else if (!allHeld_) {
            solution_.missing = SolveMissing::kCatalogueGenerators;
        }
        return std::move(solution_);
    }

  private:
    std::vector<Candidate> CatalogueCandidates(const std::vector<Span>& spans, std::size_t w,
                                               bool refin) {
        const std::vector<CrcShiftRegister>& registers = TheCrcModelRegisters().registers;
        std::vector<Candidate> candidates;
        for (std::size_t r = 0; r < registers.size(); ++r) {
            if (registers[r].Reflected() != refin) {
                continue;
            }
            Candidate candidate{&registers[r], {}, {}, false};
            for (std::size_t i = 0; i < samples_.size(); ++i) {
                candidate.overSpans.push_back(spanRegisters_[i].Over(r, w, spans[i]));
                candidate.spanFactors.push_back(ZerosFactor(r, spans[i].end - spans[i].start));
            }
            candidates.push_back(std::move(candidate));
        }
        return candidates;
    }

    // The layouts' spans have few lengths between them.
    std::uint32_t ZerosFactor(std::size_t r, std::uint64_t length) {
        const auto [known, isNew] = zerosFactors_.try_emplace({r, length});
        if (isNew) {
            known->second = TheCrcModelRegisters().registers[r].ZerosFactor(length);
        }
        return known->second;
    }

    // The message differences of a layout's pairs, with the first two's reversed messages of
    // the bytes it leaves out beyond those of its group's widest span. A skipped word that is
    // equal in every sample leaves the differences as they were, so the layout with one word
    // more skipped finds them, and the gcds, as they are.
    struct SharedDifferences {
        std::vector<Gf2Polynomial> differences;
        HeaderSharedGcd* group;
        std::array<Gf2Polynomial, 2> leftOut;
        std::map<std::vector<std::uint32_t>, Gf2Polynomial> gcdOfStored;
    };

    SharedDifferences& DifferencesOf(const CrcLayout& layout, const std::vector<Span>& spans,
                                     std::size_t w, bool refin) {
        std::vector<Gf2Polynomial> differences = MessageDifferences(spans, layout.wordSize, refin);
        std::unique_ptr<SharedDifferences>& last = lastDifferences_[w][refin];
        if (last == nullptr || last->differences != differences) {
            auto [group, isNew] = headerGroups_.try_emplace(std::make_tuple(layout.place, w, refin),
                                                            layout.header, nullptr);
            if (isNew) {
                group->second.second = std::make_unique<HeaderSharedGcd>(
                    FirstTwoReversed(spans, layout.wordSize, refin),
                    std::array<std::uint64_t, 2>{
                        spans[pairs_[0].first].end - spans[pairs_[0].first].start,
                        spans[pairs_[1].first].end - spans[pairs_[1].first].start});
            }
            const unsigned leftOutBytes = layout.header - group->second.first;
            last.reset(new SharedDifferences{
                std::move(differences),
                group->second.second.get(),
                FirstTwoReversed(LeftOutSpans(spans, leftOutBytes), layout.wordSize, refin),
                {}});
        }
        return *last;
    }

    // The first two pairs' reversed message differences over the spans.
    std::array<Gf2Polynomial, 2> FirstTwoReversed(const std::vector<Span>& spans, unsigned wordSize,
                                                  bool refin) const {
        std::array<Gf2Polynomial, 2> reversed;
        for (std::size_t k = 0; k < 2; ++k) {
            reversed[k] = MessageOf(HeldSpan(pairs_[k].sample, spans), wordSize, refin, true);
            reversed[k] ^= MessageOf(HeldSpan(pairs_[k].first, spans), wordSize, refin, true);
        }
        return reversed;
    }

    // The bytes just before the spans.
    static std::vector<Span> LeftOutSpans(const std::vector<Span>& spans, unsigned bytes) {
        std::vector<Span> leftOut;
        for (const Span& span : spans) {
            leftOut.push_back({span.start - bytes, span.start});
        }
        return leftOut;
    }

    // (M_i + M_first) * x^32 for each pair.
    std::vector<Gf2Polynomial> MessageDifferences(const std::vector<Span>& spans, unsigned wordSize,
                                                  bool refin) const {
        // The first of a length is in every pair of that length.
        std::map<std::size_t, Gf2Polynomial> firsts;
        std::vector<Gf2Polynomial> differences;
        for (const Pair& pair : pairs_) {
            auto [first, isNew] = firsts.try_emplace(pair.first);
            if (isNew) {
                first->second = MessageOf(HeldSpan(pair.first, spans), wordSize, refin);
            }
            Gf2Polynomial sum = MessageOf(HeldSpan(pair.sample, spans), wordSize, refin);
            sum ^= first->second;
            Gf2Polynomial shifted;
            shifted.AddShifted(sum, 32);
            differences.push_back(std::move(shifted));
        }
        return differences;
    }

    std::span<const std::uint8_t> HeldSpan(std::size_t i, const std::vector<Span>& spans) const {
        return samples_[i].Held().subspan(static_cast<std::size_t>(spans[i].start),
                                          static_cast<std::size_t>(spans[i].end - spans[i].start));
    }

    Reading ReadingOf(const CrcLayout& layout, const std::vector<Span>& spans, bool refin,
                      bool refout) const {
        Reading reading{layout, refin, refout, {}, {}};
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            reading.covered.push_back(spans[i].end - spans[i].start);
            reading.stored.push_back(StoredValue(layout, samples_[i], std::nullopt));
        }
        return reading;
    }

    // The generators that divide every difference with the stored values' differences added,
    // solved for unless the catalogue's registers were.
    void SolveFromDifferences(const Reading& reading, const std::vector<Span>& spans,
                              SharedDifferences& shared) {
        ++solution_.tried;
        std::vector<std::uint32_t> stored;
        for (const Pair& pair : pairs_) {
            stored.push_back(Reflected(reading.refout,
                                       reading.stored[pair.sample] ^ reading.stored[pair.first]));
        }
        const auto [known, isNew] = shared.gcdOfStored.try_emplace(stored);
        if (isNew) {
            known->second = GcdWithStored(shared, stored);
        }
        const Gf2Polynomial& common = known->second;
        if (common.Degree() < 32) {
            return;
        }
        for (const std::uint32_t polynomial : DivisorsOfDegree32(common)) {
            if (IsCatalogueRegister(polynomial, reading.refin)) {
                continue;
            }
            const auto reg = std::make_unique<CrcShiftRegister>(polynomial, reading.refin);
            Candidate candidate{reg.get(), {}, {}, true};
            for (std::size_t i = 0; i < samples_.size(); ++i) {
                candidate.overSpans.push_back(
                    reg->Update(0, HeldSpan(i, spans), reading.layout.wordSize));
                candidate.spanFactors.push_back(reg->ZerosFactor(reading.covered[i]));
            }
            TrySolve(reading, candidate);
        }
    }

    // The gcd of every difference with its stored values' difference added.
    static Gf2Polynomial GcdWithStored(SharedDifferences& shared,
                                       const std::vector<std::uint32_t>& stored) {
        // Equal messages leave the first difference below degree 32, to tell nothing.
        if (shared.differences[0].IsZero()) {
            return {};
        }
        Gf2Polynomial common =
            shared.group->GcdOfFirstTwo({&shared.differences[0], &shared.differences[1]},
                                        {stored[0], stored[1]}, shared.leftOut);
        for (std::size_t d = 2; d < stored.size() && common.Degree() >= 32; ++d) {
            Gf2Polynomial difference = shared.differences[d];
            difference ^= Gf2Polynomial(stored[d]);
            common = Gcd(std::move(common), difference);
        }
        return common;
    }

    static bool IsCatalogueRegister(std::uint32_t polynomial, bool reflected) {
        const std::vector<CrcShiftRegister>& registers = TheCrcModelRegisters().registers;
        return std::any_of(registers.begin(), registers.end(), [&](const CrcShiftRegister& r) {
            return r.Polynomial() == polynomial && r.Reflected() == reflected;
        });
    }

    void TrySolve(const Reading& reading, const Candidate& candidate) {
        ++solution_.tried;
        const CrcShiftRegister& reg = *candidate.reg;
        const std::uint32_t polynomial = reg.Polynomial();
        const std::size_t n = samples_.size();
        // What start and final XOR add to each sample's register, not reflected.
        std::vector<std::uint32_t> added(n);
        const std::vector<std::uint32_t>& factors = candidate.spanFactors;
        StartEquations equations(polynomial);
        for (std::size_t i = 0; i < n; ++i) {
            added[i] = Reflected(reading.refout, reading.stored[i]) ^
                       Reflected(reading.refin, candidate.overSpans[i]);
            if (i != 0 && !equations.Add(factors[i] ^ factors[0], added[i] ^ added[0])) {
                return;
            }
        }
        const int checkBits = CheckBits(candidate, equations.FreeBits());
        const unsigned freeBits =
            lengths_ == 1 ? equations.FreeBits()
                          : equations.FreeBits() -
                                std::min(equations.FreeBits(), EquivalentStartBits(polynomial));
        if (checkBits < kLeastCheckBits) {
            return;
        }
        const auto xorOf = [&](std::uint32_t init) {
            return Reflected(reading.refout,
                             added[0] ^ MultiplyModGenerator(init, factors[0], polynomial));
        };
        const std::uint32_t init = SimplestStart(equations, xorOf);
        const CrcParameters model{polynomial, init, reading.refin, reading.refout, xorOf(init)};
        if (FitsEverySample(model, reading, candidate) && !CatalogueFound(model, reading.layout)) {
            solution_.fits.push_back(
                {model, reading.layout, freeBits, static_cast<unsigned>(checkBits)});
        }
    }

    // Random data passes each equation bit with a chance of 1 in 2. With one of the catalogue's
    // generators, every sample gives 32 bits, and start and final XOR take what they pin down.
    // A generator from the gcd is there only when the differences have a common factor of
    // degree 32, which the first difference leaves to chance and each further one tests; every
    // divisor of that factor passes the samples of that length, so only the samples of other
    // lengths check the start.
    int CheckBits(const Candidate& candidate, unsigned freeBits) const {
        const int pinned = 32 - static_cast<int>(freeBits);
        if (!candidate.fromGcd) {
            return 32 * static_cast<int>(samples_.size()) - 32 - pinned;
        }
        return 32 * (static_cast<int>(pairs_.size()) - 1) + 32 * (static_cast<int>(lengths_) - 1) -
               pinned;
    }

    // Start 0 or all ones where the samples allow it, the one with a final XOR of 0 or all ones
    // first; else the start with every free bit 0.
    template <class XorOf>
    static std::uint32_t SimplestStart(const StartEquations& equations, XorOf xorOf) {
        std::optional<std::uint32_t> simple;
        for (const std::uint32_t start : {0u, 0xFFFFFFFFu}) {
            if (!equations.Holds(start)) {
                continue;
            }
            const std::uint32_t xorout = xorOf(start);
            if (xorout == 0 || xorout == 0xFFFFFFFF) {
                return start;
            }
            simple = simple.value_or(start);
        }
        return simple.value_or(equations.Particular());
    }

    // The model's CRC of every sample through the engine, as the catalogue search checks a fit.
    bool FitsEverySample(const CrcParameters& model, const Reading& reading,
                         const Candidate& candidate) const {
        const CrcShiftRegister& reg = *candidate.reg;
        for (std::size_t i = 0; i < samples_.size(); ++i) {
            const std::uint32_t crc =
                candidate.overSpans[i] ^
                reg.Advance(reg.StartRegister(model.init), candidate.spanFactors[i]);
            const std::uint32_t out = Reflected(model.refin != model.refout, crc) ^ model.xorout;
            if (out != reading.stored[i]) {
                return false;
            }
        }
        return true;
    }

    bool CatalogueFound(const CrcParameters& model, const CrcLayout& layout) const {
        return std::any_of(catalogue_.fits.begin(), catalogue_.fits.end(), [&](const CrcFit& fit) {
            const CrcModel& found = kCrcModels[fit.model];
            return found.polynomial == model.polynomial && found.reflected == model.refin &&
                   found.reflected == model.refout && fit.layout.place == layout.place &&
                   fit.layout.littleEndian == layout.littleEndian &&
                   fit.layout.header == layout.header && fit.layout.wordSize == layout.wordSize;
        });
    }

    std::span<const CrcSampleScan> samples_;
    const CrcIdentification& catalogue_;
    std::vector<SpanRegisters> spanRegisters_;
    std::vector<Pair> pairs_;
    std::map<std::pair<std::size_t, std::uint64_t>, std::uint32_t> zerosFactors_;  // by r, length
    // [w][refin]: the latest layout's, for the next to share.
    std::unique_ptr<SharedDifferences> lastDifferences_[kWordSizes.size()][2];
    // By place, word size and input reflection: the layouts' widest header and their gcds.
    std::map<std::tuple<CrcPlace, std::size_t, bool>,
             std::pair<unsigned, std::unique_ptr<HeaderSharedGcd>>>
        headerGroups_;
    std::size_t lengths_ = 0;
    bool useGcd_ = false;
    bool allHeld_ = true;
    CrcSolution solution_;
};

}  // namespace

CrcSolution SolveCrc(std::span<const CrcSampleScan> samples, const CrcIdentification& catalogue) {
    Solver solver(samples, catalogue);
    if (samples.size() >= 2) {
        ForEachLayout(
            samples[0].Length(), false,
            [&](CrcLayout layout, const Span&, std::size_t w) { solver.SolveLayout(layout, w); });
    }
    return solver.Finish();
}

std::string_view CatalogueName(const CrcParameters& model) {
    for (const CrcModel& known : kCrcModels) {
        if (!known.name.empty() && ParametersOf(known) == model) {
            return known.name;
        }
    }
    return {};
}

std::uint32_t Residue(const CrcParameters& model) {
    const std::uint32_t xorout = Reflected(model.refout, model.xorout);
    return Reflected(model.refout,
                     MultiplyModGenerator(xorout, XPowMod(32, model.polynomial), model.polynomial));
}
