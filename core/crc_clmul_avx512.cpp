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

// Each 128-bit quarter is one 16-byte block, loaded as the order loads a block; the earliest is
// lowest.
template <class Order>
__m512i LoadBlocks512(const std::uint8_t* data) {
    const __m512i blocks = _mm512_loadu_si512(data);
    if constexpr (Order::kFirstByteOnTop) {
        const __m512i reverse =
            Broadcast512(_mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0));
        return _mm512_shuffle_epi8(blocks, reverse);
    } else {
        return blocks;
    }
}

template <class Order, unsigned distance>
__m512i FoldKeys512() {
    return Broadcast512(ClmulFold128<Order>::template Keys<distance>());
}

// lanes * x^distance + next, in one three-way exclusive-or.
__m512i FoldInto512(__m512i lanes, __m512i keys, __m512i next) {
    return _mm512_ternarylogic_epi64(_mm512_clmulepi64_epi128(lanes, keys, 0x00),
                                     _mm512_clmulepi64_epi128(lanes, keys, 0x11), next, 0x96);
}

template <class Order>
__m512i RegisterAsBlock512(std::uint32_t crc) {
    return _mm512_inserti32x4(_mm512_setzero_si512(), ClmulFold128<Order>::RegisterAsBlock(crc), 0);
}

// Folds the whole 256-byte rounds of a message of at least 256 bytes with four accumulators,
// and leaves them folded into one.
template <class Order>
__m512i FoldOneStream(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    __m512i z0 = _mm512_xor_si512(LoadBlocks512<Order>(data), RegisterAsBlock512<Order>(crc));
    __m512i z1 = LoadBlocks512<Order>(data + 64);
    __m512i z2 = LoadBlocks512<Order>(data + 128);
    __m512i z3 = LoadBlocks512<Order>(data + 192);
    const __m512i keys2048 = FoldKeys512<Order, 2048>();
    for (std::size_t done = 256; done + 256 <= length; done += 256) {
        z0 = FoldInto512(z0, keys2048, LoadBlocks512<Order>(data + done));
        z1 = FoldInto512(z1, keys2048, LoadBlocks512<Order>(data + done + 64));
        z2 = FoldInto512(z2, keys2048, LoadBlocks512<Order>(data + done + 128));
        z3 = FoldInto512(z3, keys2048, LoadBlocks512<Order>(data + done + 192));
    }
    const __m512i keys512 = FoldKeys512<Order, 512>();
    return FoldInto512(FoldInto512(FoldInto512(z0, keys512, z1), keys512, z2), keys512, z3);
}

// Buffers this large mostly come from memory rather than cache. Reading two places far apart
// keeps more reads in flight than one sequential stream does, which brings the folding close
// to the memory's own pace.
constexpr std::size_t kTwoStreamMinimum = std::size_t{1} << 20;

// Folds the first 2 * half bytes as two halves side by side, two accumulators each, then moves
// the first half's result on by the length of the second. half is a multiple of 128.
template <class Order>
__m512i FoldTwoStreams(std::uint32_t crc, const std::uint8_t* data, std::size_t half) {
    const std::uint8_t* second = data + half;
    __m512i a0 = _mm512_xor_si512(LoadBlocks512<Order>(data), RegisterAsBlock512<Order>(crc));
    __m512i a1 = LoadBlocks512<Order>(data + 64);
    __m512i b0 = LoadBlocks512<Order>(second);
    __m512i b1 = LoadBlocks512<Order>(second + 64);
    const __m512i keys1024 = FoldKeys512<Order, 1024>();
    for (std::size_t done = 128; done < half; done += 128) {
        a0 = FoldInto512(a0, keys1024, LoadBlocks512<Order>(data + done));
        a1 = FoldInto512(a1, keys1024, LoadBlocks512<Order>(data + done + 64));
        b0 = FoldInto512(b0, keys1024, LoadBlocks512<Order>(second + done));
        b1 = FoldInto512(b1, keys1024, LoadBlocks512<Order>(second + done + 64));
    }
    const __m512i keys512 = FoldKeys512<Order, 512>();
    const LaneHalves halfKeys = Order::FoldKeysAt(8 * std::uint64_t{half});
    const __m512i keysHalf = Broadcast512(ClmulOps::Halves(halfKeys.high, halfKeys.low));
    return FoldInto512(FoldInto512(a0, keys512, a1), keysHalf, FoldInto512(b0, keys512, b1));
}

template <class Order>
std::uint32_t FoldClmul512(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    using Narrow = ClmulFold128<Order>;
    if (length < 256) {
        return Narrow::Update(crc, data, length);
    }
    __m512i folded;
    if (length >= kTwoStreamMinimum) {
        const std::size_t half = length / 2 / 128 * 128;
        folded = FoldTwoStreams<Order>(crc, data, half);
        data += 2 * half;
        length -= 2 * half;
    } else {
        folded = FoldOneStream<Order>(crc, data, length);
        const std::size_t done = length / 256 * 256;
        data += done;
        length -= done;
    }
    const __m512i keys512 = FoldKeys512<Order, 512>();
    for (; length >= 64; length -= 64, data += 64) {
        folded = FoldInto512(folded, keys512, LoadBlocks512<Order>(data));
    }
    const __m128i keys128 = Narrow::template Keys<128>();
    __m128i lane = Quarter<0>(folded);
    lane = Narrow::FoldInto(lane, keys128, Quarter<1>(folded));
    lane = Narrow::FoldInto(lane, keys128, Quarter<2>(folded));
    lane = Narrow::FoldInto(lane, keys128, Quarter<3>(folded));
    return Narrow::Finish(lane, data, length);
}

}  // namespace

std::uint32_t MsbCrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data,
                                      std::size_t length) {
    return FoldClmul512<MsbOrder>(crc, data, length);
}

std::uint32_t ReflectedCrcUpdateClmulAvx512(std::uint32_t crc, const std::uint8_t* data,
                                            std::size_t length) {
    return FoldClmul512<ReflectedOrder>(crc, data, length);
}
