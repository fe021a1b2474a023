#pragma once

// Carry-less-multiply folding over 128-bit lanes, written once for every instruction set, both
// bit orders and any generator: Ops says how the CPU loads, multiplies and shuffles a lane, Order
// (core/crc_bit_order.h) what the bits mean and where the keys come from. Included only by the
// folding files; Ops lives in an unnamed namespace there, so every instantiation stays inside its
// file, compiled for its instruction set (a single shared copy might be the AVX-512 one).
//
// Ops provides, for a type Lane of 128 bits:
//   Load(data)              the 16 bytes at data as they lie, the first byte lowest
//   ReverseBytes(lane)      the first byte highest
//   Halves(high, low)       a lane from its two 64-bit halves
//   Xor(a, b)
//   Fold(lane, keys)        low half times the keys' low half, plus high half times high half
//   Shuffle(lane, mask)     byte k of the result is byte mask[k] of lane, or 0 where mask[k]
//                           has its top bit set
//   Blend(a, b, mask)       the bytes of b where mask has its top bit set, the others of a
//   Store(out, lane)        the 16 bytes to out, aligned to 16
//   BarrettReduce(lane)     (lane * x^32) mod P, for the MSB-first order

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/crc_bit_order.h"

// Shuffle masks: loaded at 16 - n they move a lane n bytes up, at 32 - n they move it 16 - n
// bytes down; a set top bit makes a zero byte.
alignas(16) inline constexpr std::uint8_t kFoldShiftMasks[48] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

template <class Ops, class Order>
class Fold128 {
  public:
    using Lane = typename Ops::Lane;

    explicit Fold128(const Order& order) : order_(order), loadMask_(MakeLoadMask(order)) {}

    // A generator known only at run time swaps words in the same shuffle that puts the first
    // byte where the order wants it.
    Lane LoadBlock(const std::uint8_t* data) const {
        if constexpr (Order::kRunTimeGenerator) {
            return Ops::Shuffle(Ops::Load(data), loadMask_);
        } else if constexpr (Order::kFirstByteOnTop) {
            return Ops::ReverseBytes(Ops::Load(data));
        } else {
            return Ops::Load(data);
        }
    }

    // Byte k of a block that LoadBlock loads is byte LoadMask()[k] of the data.
    Lane LoadMask() const { return loadMask_; }

    template <unsigned distance>
    LaneHalves KeyHalves() const {
        if constexpr (Order::kRunTimeGenerator) {
            constexpr unsigned kIndex = KeptFoldKeyIndex(distance);
            static_assert(128u << kIndex == distance && kIndex < kKeptFoldDistances);
            return order_.generator->foldKeys[kIndex];
        } else {
            return Order::template kFoldKeys<distance>;
        }
    }

    LaneHalves KeyHalvesAt(std::uint64_t distance) const {
        if constexpr (Order::kRunTimeGenerator) {
            return FoldKeysAt(*order_.generator, distance);
        } else {
            return Order::FoldKeysAt(distance);
        }
    }

    template <unsigned distance>
    Lane Keys() const {
        const LaneHalves keys = KeyHalves<distance>();
        return Ops::Halves(keys.high, keys.low);
    }

    // lane * x^distance + next, reduced to 128 bits by the keys for that distance.
    static Lane FoldInto(Lane lane, Lane keys, Lane next) {
        return Ops::Xor(Ops::Fold(lane, keys), next);
    }

    // The register where the table loop puts it: on the first four message bytes.
    static Lane RegisterAsBlock(std::uint32_t crc) {
        const std::uint64_t word = std::uint64_t{crc} << 8 * (Order::kRegisterByte % 8);
        return Order::kRegisterByte >= 8 ? Ops::Halves(word, 0) : Ops::Halves(0, word);
    }

    // Consumes the rest of a message of which at least 16 bytes are already in lane.
    std::uint32_t Finish(Lane lane, const std::uint8_t* data, std::size_t length) const {
        const Lane keys = Keys<128>();
        for (; length >= 16; length -= 16, data += 16) {
            lane = FoldInto(lane, keys, LoadBlock(data));
        }
        if constexpr (Order::kFinish == LaneFinish::kBarrettReduction) {
            if (length > 0) {
                lane = FoldTail(lane, data, length);
            }
            return Ops::BarrettReduce(lane);
        } else {
            // The lane as 16 bytes in message order.
            alignas(16) std::uint8_t bytes[16];
            if constexpr (Order::kFirstByteOnTop) {
                Ops::Store(bytes, Ops::ReverseBytes(lane));
            } else {
                Ops::Store(bytes, lane);
            }
            return Slicing16(SlicingOverLane(bytes), data, length);
        }
    }

    // Four lanes of 16 bytes side by side, then one lane.
    std::uint32_t Update(std::uint32_t crc, const std::uint8_t* data, std::size_t length) const {
        if (length < 16) {
            return Slicing16(crc, data, length);
        }
        Lane x0 = Ops::Xor(LoadBlock(data), RegisterAsBlock(crc));
        if (length < 64) {
            return Finish(x0, data + 16, length - 16);
        }
        Lane x1 = LoadBlock(data + 16);
        Lane x2 = LoadBlock(data + 32);
        Lane x3 = LoadBlock(data + 48);
        data += 64;
        length -= 64;
        const Lane keys512 = Keys<512>();
        for (; length >= 64; length -= 64, data += 64) {
            x0 = FoldInto(x0, keys512, LoadBlock(data));
            x1 = FoldInto(x1, keys512, LoadBlock(data + 16));
            x2 = FoldInto(x2, keys512, LoadBlock(data + 32));
            x3 = FoldInto(x3, keys512, LoadBlock(data + 48));
        }
        const Lane keys128 = Keys<128>();
        const Lane lane = FoldInto(FoldInto(FoldInto(x0, keys128, x1), keys128, x2), keys128, x3);
        return Finish(lane, data, length);
    }

    // The order's slicing-by-16, for buffers too short to fold and for the bytes after the last
    // whole block.
    std::uint32_t Slicing16(std::uint32_t crc, const std::uint8_t* data, std::size_t length) const {
        if constexpr (Order::kRunTimeGenerator) {
            return AnyGeneratorCrcUpdateSlicing16(*order_.generator, order_.wordSize, crc, data,
                                                  length);
        } else {
            return Order::kSlicing16(crc, data, length);
        }
    }

  private:
    static Lane MakeLoadMask([[maybe_unused]] const Order& order) {
        unsigned wordSize = 1;
        if constexpr (Order::kRunTimeGenerator) {
            wordSize = order.wordSize;
        }
        alignas(16) std::uint8_t mask[16];
        for (unsigned k = 0; k < 16; ++k) {
            mask[k] =
                static_cast<std::uint8_t>((Order::kFirstByteOnTop ? 15 - k : k) ^ (wordSize - 1));
        }
        return Ops::Load(mask);
    }

    // The register after the lane's 16 bytes, which are in message order and not swapped.
    std::uint32_t SlicingOverLane(const std::uint8_t* bytes) const {
        if constexpr (Order::kRunTimeGenerator) {
            return AnyGeneratorCrcUpdateSlicing16(*order_.generator, 1, 0, bytes, 16);
        } else {
            return Order::kSlicing16(0, bytes, 16);
        }
    }

    // Takes in the last 1 to 15 bytes, which start at data. At least 16 bytes of the message lie
    // before data, so the 16-byte load that ends at the message's end stays inside it.
    Lane FoldTail(Lane lane, const std::uint8_t* data, std::size_t length) const {
        const Lane up = Ops::Load(kFoldShiftMasks + 16 - length);
        const Lane down = Ops::Load(kFoldShiftMasks + 32 - length);
        // lane * x^(8 length) + tail = overflow * x^128 + (shifted lane, then the tail).
        const Lane overflow = Ops::Shuffle(lane, down);
        // down has its top bits set exactly on the bytes that are not tail bytes.
        const Lane rest = Ops::Blend(LoadBlock(data + length - 16), Ops::Shuffle(lane, up), down);
        return FoldInto(overflow, Keys<128>(), rest);
    }

    Order order_;
    Lane loadMask_;
};

// Runs Fold<Order>(order).Update for the order of a generator known only at run time: Fold is
// one width's folding over one file's lanes (in its unnamed namespace, so this stays inside that
// file too).
template <template <class> class Fold>
std::uint32_t UpdateAnyGenerator(const GeneratorConstants& generator, unsigned wordSize,
                                 std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    return WithAnyGeneratorOrder(generator, wordSize, [&](const auto& order) {
        return Fold<std::remove_cvref_t<decltype(order)>>(order).Update(crc, data, length);
    });
}
