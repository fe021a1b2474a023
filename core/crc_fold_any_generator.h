#pragma once

#include <cstddef>
#include <cstdint>

// Carry-less-multiply folding for a CRC-32 of any generator, its keys computed at run time: the
// search for an unknown CRC runs generators other than the engine's through it. Exists only in
// x86 builds, and each may be called only on CPUs with its instruction sets.

// What moves 128-bit lanes on, as core/crc_bit_order.h derives it for the engine's generator:
// for the most significant bit first, the low half's key is x^d mod P and the high half's
// x^(d + 64) mod P; reflected, the low half's is (x^(d + 32) mod P) bit-reversed and shifted up
// by one, the high half's the same of x^(d - 32) mod P.
struct AnyGeneratorFoldKeys {
    std::uint64_t high2048;  // four 512-bit lanes on by 2048 bits
    std::uint64_t low2048;
    std::uint64_t high512;  // one 512-bit lane on by 512 bits
    std::uint64_t low512;
    std::uint64_t high1024;  // eight lanes on by 1024 bits
    std::uint64_t low1024;
    std::uint64_t high128;  // one lane on by 128 bits
    std::uint64_t low128;
};

// Folds the register crc and the length bytes at data (a multiple of 16, at least 256) into 16
// bytes, written to lane, whose CRC from a zero register is the register after those bytes.
// PCLMULQDQ and SSE4.1.
void FoldAnyGeneratorClmulSse(bool reflected, const AnyGeneratorFoldKeys& keys, std::uint32_t crc,
                              const std::uint8_t* data, std::size_t length, std::uint8_t* lane);

// The same with 512-bit lanes: VPCLMULQDQ and AVX-512 (F, BW, VL).
void FoldAnyGeneratorClmulAvx512(bool reflected, const AnyGeneratorFoldKeys& keys,
                                 std::uint32_t crc, const std::uint8_t* data, std::size_t length,
                                 std::uint8_t* lane);
