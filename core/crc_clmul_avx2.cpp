// Built with -mavx2 -mvpclmulqdq -mpclmul; the dispatcher calls it only on CPUs with all three
// and an operating system that saves the 256-bit registers.
#include "core/crc_clmul_ops.h"

namespace {

// lanes * x^distance + next.
__m256i FoldInto256(__m256i lanes, __m256i keys, __m256i next) {
    // The selectors 0x00 and 0x11 multiply low half by low key and high half by high key within
    // each 128-bit lane, so the two lanes never mix.
    return _mm256_xor_si256(_mm256_xor_si256(_mm256_clmulepi64_epi128(lanes, keys, 0x00),
                                             _mm256_clmulepi64_epi128(lanes, keys, 0x11)),
                            next);
}

// Four accumulators of two lanes, 128 bytes a round, then one accumulator, then one lane.
template <class Order>
class Fold256 {
  public:
    explicit Fold256(const Order& order)
        : narrow_(order), loadMask_(_mm256_broadcastsi128_si256(narrow_.LoadMask())) {}

    // For 300 bytes, the first 128 fill the accumulators, one round takes 128 more, one 32-byte
    // step follows, and Finish gets the last 12.
    std::uint32_t Update(std::uint32_t crc, const std::uint8_t* data, std::size_t length) const {
        // The four opening loads read 128 bytes, so anything shorter must stay on the 128-bit
        // path.
        if (length < 128) {
            return narrow_.Update(crc, data, length);
        }
        // The incoming register belongs to the first block alone; the zero-extending cast
        // guarantees that the upper lane is exclusive-ored with zeros, where a plain cast would
        // leave it undefined.
        __m256i y0 = _mm256_xor_si256(LoadBlocks(data),
                                      _mm256_zextsi128_si256(narrow_.RegisterAsBlock(crc)));
        __m256i y1 = LoadBlocks(data + 32);
        __m256i y2 = LoadBlocks(data + 64);
        __m256i y3 = LoadBlocks(data + 96);
        data += 128;
        length -= 128;
        // Each accumulator skips a whole round: 128 bytes are 1024 bits.
        const __m256i keys1024 = Keys<1024>();
        for (; length >= 128; length -= 128, data += 128) {
            y0 = FoldInto256(y0, keys1024, LoadBlocks(data));
            y1 = FoldInto256(y1, keys1024, LoadBlocks(data + 32));
            y2 = FoldInto256(y2, keys1024, LoadBlocks(data + 64));
            y3 = FoldInto256(y3, keys1024, LoadBlocks(data + 96));
        }
        // Neighbouring accumulators lie 32 bytes, or 256 bits, apart. The earliest is folded
        // first, so y0 moves on three times and y3 not at all.
        const __m256i keys256 = Keys<256>();
        __m256i folded =
            FoldInto256(FoldInto256(FoldInto256(y0, keys256, y1), keys256, y2), keys256, y3);
        // At most three passes, since fewer than 128 bytes remain.
        for (; length >= 32; length -= 32, data += 32) {
            folded = FoldInto256(folded, keys256, LoadBlocks(data));
        }
        // The low lane is 16 bytes earlier in the message, so it moves on 128 bits to meet the
        // high one.
        const __m128i lane =
            narrow_.FoldInto(_mm256_castsi256_si128(folded), narrow_.template Keys<128>(),
                             _mm256_extracti128_si256(folded, 1));
        return narrow_.Finish(lane, data, length);
    }

  private:
    // Each 128-bit half is one 16-byte block, loaded as the order loads a block; the earlier block
    // is low.
    __m256i LoadBlocks(const std::uint8_t* data) const {
        const __m256i blocks = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
        // The byte shuffle works inside each 128-bit half, so one 16-byte mask is repeated in both
        // and the blocks keep their places.
        if constexpr (Order::kRunTimeGenerator || Order::kFirstByteOnTop) {
            return _mm256_shuffle_epi8(blocks, loadMask_);
        } else {
            return blocks;
        }
    }

    template <unsigned distance>
    __m256i Keys() const {
        return _mm256_broadcastsi128_si256(narrow_.template Keys<distance>());
    }

    // Must stay declared before loadMask_, whose initialiser calls it.
    ClmulFold128<Order> narrow_;
    __m256i loadMask_;
};

}  // namespace

std::uint32_t MsbCrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data,
                                    std::size_t length) {
    return Fold256<MsbOrder>(MsbOrder{}).Update(crc, data, length);
}

std::uint32_t ReflectedCrcUpdateClmulAvx2(std::uint32_t crc, const std::uint8_t* data,
                                          std::size_t length) {
    return Fold256<ReflectedOrder>(ReflectedOrder{}).Update(crc, data, length);
}

std::uint32_t AnyGeneratorCrcUpdateClmulAvx2(const GeneratorConstants& generator, unsigned wordSize,
                                             std::uint32_t crc, const std::uint8_t* data,
                                             std::size_t length) {
    return UpdateAnyGenerator<Fold256>(generator, wordSize, crc, data, length);
}
