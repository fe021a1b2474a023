// Built with -mavx512f -mavx512bw -mavx512vl -mvpclmulqdq -mpclmul; the dispatcher calls it
// only on CPUs with all of them and an operating system that saves the 512-bit registers.
#include "core/crc_clmul_ops.h"

namespace {

// The zero-masking forms of broadcast and extract: the plain ones start from an undefined
// register, which GCC 12 reports as a possibly uninitialised value.
__m512i Broadcast512(__m128i lane) {
    return _mm512_maskz_broadcast_i32x4(0xFFFF, lane);
}

template <int index>
__m128i Quarter(__m512i lanes) {
    return _mm512_maskz_extracti32x4_epi32(0xF, lanes, index);
}

// lanes * x^distance + next, in one three-way exclusive-or.
__m512i FoldInto512(__m512i lanes, __m512i keys, __m512i next) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(lanes, keys, 0x00),
                                     _mm512_clmulepi64_epi128(lanes, keys, 0x11), next, 0x96);
}

// Buffers this large mostly come from memory rather than cache. Reading two places far apart
// keeps more reads in flight than one sequential stream does, which brings the folding close
// to the memory's own pace.
constexpr std::size_t kTwoStreamMinimum = std::size_t{1} << 20;

template <class Order>
class Fold512 {
  public:
    explicit Fold512(const Order& order)
        : narrow_(order), loadMask_(Broadcast512(narrow_.LoadMask())) {}

    std::uint32_t Update(std::uint32_t crc, const std::uint8_t* data, std::size_t length) const {
        if (length < 256) {
            return narrow_.Update(crc, data, length);
        }
        __m512i folded;
        if (length >= kTwoStreamMinimum) {
            const std::size_t half = length / 2 / 128 * 128;
            folded = FoldTwoStreams(crc, data, half);
            data += 2 * half;
            length -= 2 * half;
        } else {
            folded = FoldOneStream(crc, data, length);
            const std::size_t done = length / 256 * 256;
            data += done;
            length -= done;
        }
        const __m512i keys512 = Keys<512>();
        for (; length >= 64; length -= 64, data += 64) {
            folded = FoldInto512(folded, keys512, LoadBlocks(data));
        }
        const __m128i keys128 = narrow_.template Keys<128>();
        __m128i lane = Quarter<0>(folded);
        lane = narrow_.FoldInto(lane, keys128, Quarter<1>(folded));
        lane = narrow_.FoldInto(lane, keys128, Quarter<2>(folded));
        lane = narrow_.FoldInto(lane, keys128, Quarter<3>(folded));
        return narrow_.Finish(lane, data, length);
    }

  private:
    // Each 128-bit quarter is one 16-byte block, loaded as the order loads a block; the earliest
    // is lowest.
    __m512i LoadBlocks(const std::uint8_t* data) const {
        const __m512i blocks = _mm512_loadu_si512(data);
        if constexpr (Order::kRunTimeGenerator || Order::kFirstByteOnTop) {
            return _mm512_shuffle_epi8(blocks, loadMask_);
        } else {
            return blocks;
        }
    }

    template <unsigned distance>
    __m512i Keys() const {
        return Broadcast512(narrow_.template Keys<distance>());
    }

    __m512i RegisterAsBlock(std::uint32_t crc) const {
        return _mm512_inserti32x4(_mm512_setzero_si512(), narrow_.RegisterAsBlock(crc), 0);
    }

    // Folds the whole 256-byte rounds of a message of at least 256 bytes with four accumulators,
    // and leaves them folded into one.
    __m512i FoldOneStream(std::uint32_t crc, const std::uint8_t* data, std::size_t length) const {
        __m512i z0 = _mm512_xor_si512(LoadBlocks(data), RegisterAsBlock(crc));
        __m512i z1 = LoadBlocks(data + 64);
        __m512i z2 = LoadBlocks(data + 128);
        __m512i z3 = LoadBlocks(data + 192);
        const __m512i keys2048 = Keys<2048>();
        for (std::size_t done = 256; done + 256 <= length; done += 256) {
            z0 = FoldInto512(z0, keys2048, LoadBlocks(data + done));
            z1 = FoldInto512(z1, keys2048, LoadBlocks(data + done + 64));
            z2 = FoldInto512(z2, keys2048, LoadBlocks(data + done + 128));
            z3 = FoldInto512(z3, keys2048, LoadBlocks(data + done + 192));
        }
        const __m512i keys512 = Keys<512>();
        return FoldInto512(FoldInto512(FoldInto512(z0, keys512, z1), keys512, z2), keys512, z3);
    }

    // Folds the first 2 * half bytes as two halves side by side, two accumulators each, then
    // moves the first half's result on by the length of the second. half is a multiple of 128.
    __m512i FoldTwoStreams(std::uint32_t crc, const std::uint8_t* data, std::size_t half) const {
        const std::uint8_t* second = data + half;
        __m512i a0 = _mm512_xor_si512(LoadBlocks(data), RegisterAsBlock(crc));
        __m512i a1 = LoadBlocks(data + 64);
        __m512i b0 = LoadBlocks(second);
        __m512i b1 = LoadBlocks(second + 64);
        const __m512i keys1024 = Keys<1024>();
        for (std::size_t done = 128; done < half; done += 128) {
            a0 = FoldInto512(a0, keys1024, LoadBlocks(data + done));
            a1 = FoldInto512(a1, keys1024, LoadBlocks(data + done + 64));
            b0 = FoldInto512(b0, keys1024, LoadBlocks(second + done));
            b1 = FoldInto512(b1, keys1024, LoadBlocks(second + done + 64));
        }
        const __m512i keys512 = Keys<512>();
        const LaneHalves halfKeys = narrow_.KeyHalvesAt(8 * std::uint64_t{half});
        const __m512i keysHalf = Broadcast512(ClmulOps::Halves(halfKeys.high, halfKeys.low));
        return FoldInto512(FoldInto512(a0, keys512, a1), keysHalf, FoldInto512(b0, keys512, b1));
    }

    ClmulFold128<Order> narrow_;
    __m512i loadMask_;
};

}  // namespace

std::uint32_t MsbCrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data,
                                      std::size_t length) {
    return Fold512<MsbOrder>(MsbOrder{}).Update(crc, data, length);
}

std::uint32_t ReflectedCrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length) {
    return Fold512<ReflectedOrder>(ReflectedOrder{}).Update(crc, data, length);
}

std::uint32_t AnyGeneratorCrcUpdateClmulAvx512(const GeneratorConstants& generator,
                                               unsigned wordSize, std::uint32_t crc,
                                               const std::uint8_t* data, std::size_t length) {
    return UpdateAnyGenerator<Fold512>(generator, wordSize, crc, data, length);
}
