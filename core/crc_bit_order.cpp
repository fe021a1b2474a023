// Built for the baseline CPU, so that the folding files, whatever their instruction sets, share
// no copy of this arithmetic with anyone.
#include "core/crc_bit_order.h"

namespace {

// The kept keys of one bit order for a generator known only at run time.
template <class Bits>
void KeepFoldKeys(GeneratorConstants& generator) {
    for (unsigned i = 0; i < kKeptFoldDistances; ++i) {
        generator.foldKeys[i] = Bits::FoldKeys(
            128u << i, [&generator](std::uint64_t n) { return XPowMod(n, generator.polynomial); });
    }
}

}  // namespace

template <class Bits, LaneFinish finish, CrcUpdateFunction slicing16>
LaneHalves EngineOrder<Bits, finish, slicing16>::FoldKeysAt(std::uint64_t distance) {
    return Bits::FoldKeys(distance, XPowModPRuntime);
}

template struct EngineOrder<MsbBits, LaneFinish::kBarrettReduction, MsbCrcUpdateSlicing16>;
template struct EngineOrder<ReflectedBits, LaneFinish::kSlicingOverLane,
                            ReflectedCrcUpdateSlicing16>;

GeneratorConstants MakeGeneratorConstants(std::uint32_t polynomial, bool reflected) {
    GeneratorConstants generator{polynomial,
                                 reflected,
                                 {},
                                 MakeSlicingTables(polynomial, reflected),
                                 MakeSquaringsOfX(polynomial)};
    if (reflected) {
        KeepFoldKeys<ReflectedBits>(generator);
    } else {
        KeepFoldKeys<MsbBits>(generator);
    }
    return generator;
}

LaneHalves FoldKeysAt(const GeneratorConstants& generator, std::uint64_t distance) {
    const auto xPow = [&generator](std::uint64_t n) {
        return XPowModFromSquarings(n, generator.squarings, generator.polynomial);
    };
    return generator.reflected ? ReflectedBits::FoldKeys(distance, xPow)
                               : MsbBits::FoldKeys(distance, xPow);
}
