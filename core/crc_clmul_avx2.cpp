// Built with -mavx2 -mvpclmulqdq -mpclmul; the dispatcher calls it only on CPUs with all three
// and an operating system that saves the 256-bit registers.
#include "core/crc_clmul_ops.h"

namespace {

// Each 128-bit half is one 16-byte block, loaded as the order loads a block; the earlier block
// is low.
template <class Order>
__m256i LoadBlocks256(const std::uint8_t* data) {
    const __m256i blocks = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
    if constexpr (Order::kFirstByteOnTop) {
        const __m256i reverse =
            _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12,
                             11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        return _mm256_shuffle_epi8(blocks, reverse);
    } else {
        return blocks;
    }
}

template <class Order, unsigned distance>
__m256i FoldKeys256() {
    return _mm256_broadcastsi128_si256(ClmulFold128<Order>::template Keys<distance>());
}

// lanes * x^distance + next.
__m256i FoldInto256(__m256i lanes, __m256i keys, __m256i next) {
    return _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(lanes, keys, 0x00),
                                             _mm256_clmulepi64_epi128(lanes, keys, 0x11)),
                            next);
}

// Four accumulators of two lanes, 128 bytes a round, then one accumulator, then one lane.
template <class Order>
std::uint32_t FoldClmul256(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    using Narrow = ClmulFold128<Order>;
    if (length < 128) {
        return Narrow::Update(crc, data, length);
    }
    __m256i y0 = _mm256_xor_si256(LoadBlocks256<Order>(data),
                                  _mm256_zextsi128_si256(Narrow::RegisterAsBlock(crc)));
    __m256i y1 = LoadBlocks256<Order>(data + 32);
    __m256i y2 = LoadBlocks256<Order>(data + 64);
    __m256i y3 = LoadBlocks256<Order>(data + 96);
    data += 128;
    length -= 128;
    const __m256i keys1024 = FoldKeys256<Order, 1024>();
    for (; length >= 128; length -= 128, data += 128) {
        y0 = FoldInto256(y0, keys1024, LoadBlocks256<Order>(data));
        y1 = FoldInto256(y1, keys1024, LoadBlocks256<Order>(data + 32));
        y2 = FoldInto256(y2, keys1024, LoadBlocks256<Order>(data + 64));
        y3 = FoldInto256(y3, keys1024, LoadBlocks256<Order>(data + 96));
    }
    const __m256i keys256 = FoldKeys256<Order, 256>();
    __m256i folded =
        FoldInto256(FoldInto256(FoldInto256(y0, keys256, y1), keys256, y2), keys256, y3);
    for (; length >= 32; length -= 32, data += 32) {
        folded = FoldInto256(folded, keys256, LoadBlocks256<Order>(data));
    }
    const __m128i lane =
        Narrow::FoldInto(_mm256_castsi256_si128(folded), Narrow::template Keys<128>(),
                         _mm256_extracti128_si256(folded, 1));
    return Narrow::Finish(lane, data, length);
}

}  // namespace

std::uint32_t MsbCrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data,
                                    std::size_t length) {
    return FoldClmul256<MsbOrder>(crc, data, length);
}

std::uint32_t ReflectedCrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length) {
    return FoldClmul256<ReflectedOrder>(crc, data, length);
}
