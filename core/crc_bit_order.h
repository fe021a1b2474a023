#pragma once

// What tells the two bit orders apart: which end of a register or a lane holds the first message
// byte, the byte table that table loops extend, and, for carry-less-multiply folding, where the
// register meets a 16-byte block, the keys that move a lane on by a distance, and how the
// last lane becomes a register. Slicing-by-16 and every folding width and instruction set run
// both orders with the same code, handed one of these. Plain data and compile-time keys: nothing
// here is compiled for a vector instruction set.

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
struct MsbOrder {
    // The first message byte belongs at the top of a register or a lane, so a block's bytes are
    // reversed, and the register meets the first four message bytes there.
    static constexpr bool kFirstByteOnTop = true;
    static constexpr int kRegisterByte = 12;
    static constexpr LaneFinish kFinish = LaneFinish::kBarrettReduction;
    static constexpr CrcUpdateFunction kSlicing16 = MsbCrcUpdateSlicing16;

    // Moves a lane on by distance bits: the low half goes with x^distance mod P, the high half
    // with x^(distance + 64) mod P.
    template <unsigned distance>
    static constexpr LaneHalves kFoldKeys = {XPowModP(distance + 64), XPowModP(distance)};
    static LaneHalves FoldKeysAt(std::uint64_t distance);

    // The definition's byte table, which slicing-by-16 extends.
    static constexpr auto kTableEntry = CrcTableEntry;
};

// Least significant bit first. A block is loaded as it lies: the message's first bit is bit 0 of
// its first byte, so the lane holds x^(127 - k) at bit k without any byte swap. The lane then
// always holds a polynomial congruent, mod P, to all the message consumed so far, which makes
// it a 16-byte message of its own with the same checksum from a zero register.
struct ReflectedOrder {
    static constexpr bool kFirstByteOnTop = false;
    static constexpr int kRegisterByte = 0;
    static constexpr LaneFinish kFinish = LaneFinish::kSlicingOverLane;
    static constexpr CrcUpdateFunction kSlicing16 = ReflectedCrcUpdateSlicing16;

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
    template <unsigned distance>
    static constexpr LaneHalves kFoldKeys = {Key(XPowModP(distance - 32)),
                                             Key(XPowModP(distance + 32))};
    static LaneHalves FoldKeysAt(std::uint64_t distance);

    static constexpr auto kTableEntry = ReflectedCrcTableEntry;
};

// Published value for this generator: folding four 128-bit lanes, (x^(4*128+32) mod P)' << 1.
static_assert(ReflectedOrder::kFoldKeys<4 * 128>.low == 0x154442BD4);
