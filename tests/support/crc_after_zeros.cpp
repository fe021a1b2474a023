// Built on nothing of the engine's: not its polynomial products modulo the generator, nor its
// constants. The generator is written out, and one zero byte is the definition's eight shifts.
// tests/app/crc_after_zeros_test.cpp pins the results to an outside tool's.
#include "tests/support/crc_after_zeros.h"

#include <array>

namespace {

constexpr std::uint32_t kGenerator = 0x04C11DB7;

// A linear map of the register: entry i is the image of the register with only bit i set.
using RegisterMap = std::array<std::uint32_t, 32>;

std::uint32_t Apply(const RegisterMap& map, std::uint32_t crc) {
    std::uint32_t image = 0;
    for (int bit = 0; bit < 32; ++bit) {
        if ((crc >> bit & 1) != 0) {
            image ^= map[bit];
        }
    }
    return image;
}

RegisterMap Twice(const RegisterMap& map) {
    RegisterMap twice;
    for (int bit = 0; bit < 32; ++bit) {
        twice[bit] = Apply(map, map[bit]);
    }
    return twice;
}

RegisterMap OneZeroByte() {
    RegisterMap map;
    for (int bit = 0; bit < 32; ++bit) {
        std::uint32_t crc = std::uint32_t{1} << bit;
        for (int shift = 0; shift < 8; ++shift) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ kGenerator : crc << 1;
        }
        map[bit] = crc;
    }
    return map;
}

}  // namespace

std::uint32_t CrcAfterZeros(std::uint32_t crc, std::int64_t zeroBytes) {
    // The map of 2^k zero bytes, for each bit k of the count.
    RegisterMap run = OneZeroByte();
    for (auto rest = static_cast<std::uint64_t>(zeroBytes); rest != 0; rest >>= 1) {
        if ((rest & 1) != 0) {
            crc = Apply(run, crc);
        }
        run = Twice(run);
    }
    return crc;
}
