// Built with the CRC32 instructions (+crc); the dispatcher calls it only where the kernel
// reports them.
//
// Those instructions compute the reflected CRC-32 of this very generator: the first message bit
// at bit 0 of register and data. The reflected order takes them as they are. The MSB-first order
// runs its register through them bit-reversed (RBIT on entry and on exit) and reverses the bits
// of every data byte, so that its first message bit lands at bit 0: RBIT on a vector of 16 bytes
// in whole 64-byte blocks, REV and RBIT on a word in the rest (REV puts the first byte on top of
// this little-endian word, and RBIT then reverses all its bits).
#include <arm_acle.h>
#include <arm_neon.h>

#include "core/crc_paths.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the loads below take the first byte as the lowest");

namespace {

// The next sizeof(Word) bytes as the instructions take them.
template <typename Word, bool reverseBits>
Word LoadWord(const std::uint8_t* data) {
    Word word;
    __builtin_memcpy(&word, data, sizeof word);
    if constexpr (!reverseBits) {
        return word;
    } else if constexpr (sizeof word == 8) {
        return __rbitll(__builtin_bswap64(word));
    } else {
        // Narrower words sit in the low bytes, so the reversal of all 32 bits leaves them there.
        return static_cast<Word>(__rbit(__builtin_bswap32(word)));
    }
}

template <bool reverseBits>
std::uint32_t Crc32Chain(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    if constexpr (reverseBits) {
        crc = __rbit(crc);
    }
    // One CRC32X after another: each needs the register the one before produced, and the
    // cores' late forwarding between them keeps that chain at one instruction a cycle.
    for (; length >= 64; length -= 64, data += 64) {
        const uint8x16x4_t blocks = vld1q_u8_x4(data);
        for (const uint8x16_t block : blocks.val) {
            const uint64x2_t words = vreinterpretq_u64_u8(reverseBits ? vrbitq_u8(block) : block);
            crc = __crc32d(crc, vgetq_lane_u64(words, 0));
            crc = __crc32d(crc, vgetq_lane_u64(words, 1));
        }
    }
    for (; length >= 8; length -= 8, data += 8) {
        crc = __crc32d(crc, LoadWord<std::uint64_t, reverseBits>(data));
    }
    if (length >= 4) {
        crc = __crc32w(crc, LoadWord<std::uint32_t, reverseBits>(data));
        data += 4;
        length -= 4;
    }
    if (length >= 2) {
        crc = __crc32h(crc, LoadWord<std::uint16_t, reverseBits>(data));
        data += 2;
        length -= 2;
    }
    if (length == 1) {
        crc = __crc32b(crc, LoadWord<std::uint8_t, reverseBits>(data));
    }
    if constexpr (reverseBits) {
        crc = __rbit(crc);
    }
    return crc;
}

}  // namespace

std::uint32_t MsbCrcUpdateArmCrc32(std::uint32_t crc, const std::uint8_t* data,
                                   std::size_t length) {
    return Crc32Chain<true>(crc, data, length);
}

std::uint32_t ReflectedCrcUpdateArmCrc32(std::uint32_t crc, const std::uint8_t* data,
                                         std::size_t length) {
    return Crc32Chain<false>(crc, data, length);
}
