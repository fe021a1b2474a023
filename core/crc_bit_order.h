#pragma once

// What tells the two bit orders apart: which end of a register or a lane holds the first message
// byte, the byte table that table loops extend, and, for carry-less-multiply folding, where the
// register meets a 16-byte block, the keys that move a lane on by a distance, and how the
// last lane becomes a register. Slicing-by-16 and every folding width and instruction set run
// both orders with the same code, handed one of these orders: the engine's generator with its
// keys known at compile time, or any generator with its keys and tables built once at run time
// by the same formulas. Plain data and compile-time keys: nothing here is compiled for a vector
// instruction set.

#include <array>
#include <bit>
#include <cstdint>

#include "core/crc_paths.h"
#include "core/crc_polynomial_math.h"
#include "core/reflected_crc.h"

// A 128-bit lane as two 64-bit halves.
struct LaneHalves {
    std::uint64_t high;
    std::uint64_t low;
};

enum class LaneFinish {
    // Fold the last 1 to 15 bytes into the lane, then a Barrett reduction gives the register.
    kBarrettReduction,
    // The lane is a 16-byte message of its own: slicing-by-16 runs it and the last 0 to 15
    // bytes from a zero register.
    kSlicingOverLane,
};

// Most significant bit first. A block is byte-reversed so that bit i of the lane is the
// coefficient of x^i with the block's first bit highest: the message as the checksum sees it. The
// lane then always holds a polynomial congruent, mod P, to all the message consumed so far; the
// checksum of that message is (polynomial * x^32) mod P.
struct MsbBits {
    // The first message byte belongs at the top of a register or a lane, so a block's bytes are
    // reversed, and the register meets the first four message bytes there.
    static constexpr bool kFirstByteOnTop = true;
    static constexpr int kRegisterByte = 12;

    // Moves a lane on by distance bits: the low half goes with x^distance mod P, the high half
    // with x^(distance + 64) mod P. xPow(n) is x^n mod P.
    template <class XPow>
    static constexpr LaneHalves FoldKeys(std::uint64_t distance, XPow xPow) {
        return {xPow(distance + 64), xPow(distance)};
    }

    // The byte in the top eight bits of the register, shifted through the generator eight times.
    static constexpr std::uint32_t TableEntry(std::uint8_t byte, std::uint32_t polynomial) {
        std::uint32_t c = std::uint32_t{byte} << 24;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 0x80000000u) != 0 ? (c << 1) ^ polynomial : c << 1;
        }
        return c;
    }
};

// Least significant bit first. A block is loaded as it lies: the message's first bit is bit 0 of
// its first byte, so the lane holds x^(127 - k) at bit k without any byte swap. The lane then
// always holds a polynomial congruent, mod P, to all the message consumed so far, which makes
// it a 16-byte message of its own with the same checksum from a zero register.
struct ReflectedBits {
    static constexpr bool kFirstByteOnTop = false;
    static constexpr int kRegisterByte = 0;

    // The multiplier that moves reflected data on by x^n mod P. A 64-bit half holds x^(63 - j)
    // at bit j, and a carry-less product of two halves comes out one bit short of the lane's
    // order, so it is multiplied by x once more. Hence the key is x^n mod P bit-reversed and
    // shifted up by one: as a half it stands for (x^n mod P) * x^31, and a half H times it lands
    // in the lane as H * x^n * x^32 mod P.
    static constexpr std::uint64_t Key(std::uint32_t power) {
        return std::uint64_t{ReverseBits32(power)} << 1;
    }

    // The low half holds the earlier 64 bits, which lie distance + 64 bits before the end, the
    // high half the later ones.
    template <class XPow>
    static constexpr LaneHalves FoldKeys(std::uint64_t distance, XPow xPow) {
        return {Key(xPow(distance - 32)), Key(xPow(distance + 32))};
    }

    // The byte in the low eight bits of the register, shifted out through the generator
    // bit-reversed, one bit at a time.
    static constexpr std::uint32_t TableEntry(std::uint8_t byte, std::uint32_t polynomial) {
        const std::uint32_t reversed = ReverseBits32(polynomial);
        std::uint32_t c = byte;
        for (int bit = 0; bit < 8; ++bit) {
            c = (c & 1) != 0 ? (c >> 1) ^ reversed : c >> 1;
        }
        return c;
    }
};

// table[k][v] is byte v followed by k zero bytes run through the order's table loop from a zero
// register: v * x^(32 + 8k) mod P, in the order's bits. Row 0 is the byte table itself.
using SlicingTables = std::array<std::array<std::uint32_t, 256>, 16>;

// The engine's generator, 0x04C11DB7, in one bit order: its keys are compile-time constants.
template <class Bits, LaneFinish finish, CrcUpdateFunction slicing16>
struct EngineOrder : Bits {
    static constexpr bool kRunTimeGenerator = false;
    static constexpr LaneFinish kFinish = finish;
    static constexpr CrcUpdateFunction kSlicing16 = slicing16;
    static constexpr std::uint32_t XPow(std::uint64_t n) { return XPowModP(n); }
    template <unsigned distance>
    static constexpr LaneHalves kFoldKeys = Bits::FoldKeys(distance, XPow);
    static LaneHalves FoldKeysAt(std::uint64_t distance);
};

using MsbOrder = EngineOrder<MsbBits, LaneFinish::kBarrettReduction, MsbCrcUpdateSlicing16>;
using ReflectedOrder =
    EngineOrder<ReflectedBits, LaneFinish::kSlicingOverLane, ReflectedCrcUpdateSlicing16>;

// Published value for this generator: folding four 128-bit lanes, (x^(4*128+32) mod P)' << 1.
static_assert(ReflectedOrder::kFoldKeys<4 * 128>.low == 0x154442BD4);

// The folding distances whose keys a generator known only at run time keeps: 128 bits times a
// power of two, up to four 512-bit lanes.
inline constexpr unsigned kKeptFoldDistances = 5;

constexpr unsigned KeptFoldKeyIndex(unsigned distance) {
    return static_cast<unsigned>(std::countr_zero(distance / 128));
}

// A generator known only at run time in one bit order, as the search for an unknown CRC runs
// it: the keys and tables of AnyGeneratorOrder, built once by the formulas above.
struct GeneratorConstants {
    std::uint32_t polynomial;
    bool reflected;
    // At KeptFoldKeyIndex(distance); a plain array, which the folding files read without
    // instantiating a library template.
    LaneHalves foldKeys[kKeptFoldDistances];
    SlicingTables slicing;
    SquaringsOfX squarings;  // for the keys of other distances and for runs of zeros
};

GeneratorConstants MakeGeneratorConstants(std::uint32_t polynomial, bool reflected);

// The slicing tables of a generator in one bit order.
SlicingTables MakeSlicingTables(std::uint32_t polynomial, bool reflected);

// The keys for a distance outside the kept ones, such as half a buffer.
LaneHalves FoldKeysAt(const GeneratorConstants& generator, std::uint64_t distance);

// The order of a generator known only at run time, over words whose bytes are swapped: byte k of
// the message the register sees is byte k ^ (wordSize - 1) of the data, which holds whole words.
// An aggregate, so that the folding files compile no code of it.
template <class Bits>
struct AnyGeneratorOrder : Bits {
    static constexpr bool kRunTimeGenerator = true;
    static constexpr LaneFinish kFinish = LaneFinish::kSlicingOverLane;
    const GeneratorConstants* generator;
    unsigned wordSize;  // 1, 2 or 4
};

// Runs run with the order that the generator's bit order and wordSize make.
template <class Run>
std::uint32_t WithAnyGeneratorOrder(const GeneratorConstants& generator, unsigned wordSize,
                                    Run run) {
    if (generator.reflected) {
        return run(AnyGeneratorOrder<ReflectedBits>{{}, &generator, wordSize});
    }
    return run(AnyGeneratorOrder<MsbBits>{{}, &generator, wordSize});
}
