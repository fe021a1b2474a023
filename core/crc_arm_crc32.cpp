// Built with the CRC32 instructions (+crc); the dispatcher calls it only where the kernel
// reports them.
//
// Those instructions compute the reflected form of this very generator: register and data with
// their bit order reversed, the first message bit at bit 0. RBIT turns the register into that
// form on entry and back on exit. In each data word the bits of every byte are reversed, so that
// the first message bit lands at bit 0: RBIT on a vector of 16 bytes in whole 64-byte blocks,
// REV and RBIT on a word in the rest (REV puts the first byte on top of this little-endian word,
// and RBIT then reverses all 64 bits).
#include <arm_acle.h>
#include <arm_neon.h>

#include "core/crc_paths.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the loads below put the first byte on top by REV");

namespace {

// The next 8, 4, 2 or 1 bytes as one word with the first byte in the top bits, then
// bit-reversed: the first message bit at bit 0, as the reflected instructions take it.
std::uint64_t Reflected64(const std::uint8_t* data) {
    std::uint64_t word;
    __builtin_memcpy(&word, data, sizeof word);
    return __rbitll(__builtin_bswap64(word));
}

std::uint32_t Reflected32(const std::uint8_t* data) {
    std::uint32_t word;
    __builtin_memcpy(&word, data, sizeof word);
    return __rbit(__builtin_bswap32(word));
}

std::uint32_t Reflected16(const std::uint8_t* data) {
    return __rbit(std::uint32_t{data[0]} << 24 | std::uint32_t{data[1]} << 16);
}

std::uint32_t Reflected8(const std::uint8_t* data) {
    return __rbit(std::uint32_t{data[0]} << 24);
}

}  // namespace

std::uint32_t CrcUpdateArmCrc32(std::uint32_t crc, const std::uint8_t* data, std::size_t length) {
    std::uint32_t reflected = __rbit(crc);
    // One CRC32X after another: each needs the register the one before produced, and the
    // cores' late forwarding between them keeps that chain at one instruction a cycle.
    for (; length >= 64; length -= 64, data += 64) {
        const uint8x16x4_t blocks = vld1q_u8_x4(data);
        for (const uint8x16_t block : blocks.val) {
            const uint64x2_t words = vreinterpretq_u64_u8(vrbitq_u8(block));
            reflected = __crc32d(reflected, vgetq_lane_u64(words, 0));
            reflected = __crc32d(reflected, vgetq_lane_u64(words, 1));
        }
    }
    for (; length >= 8; length -= 8, data += 8) {
        reflected = __crc32d(reflected, Reflected64(data));
    }
    if (length >= 4) {
        reflected = __crc32w(reflected, Reflected32(data));
        data += 4;
        length -= 4;
    }
    if (length >= 2) {
        reflected = __crc32h(reflected, static_cast<std::uint16_t>(Reflected16(data)));
        data += 2;
        length -= 2;
    }
    if (length == 1) {
        reflected = __crc32b(reflected, static_cast<std::uint8_t>(Reflected8(data)));
    }
    return __rbit(reflected);
}
