#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/crc32.h"

// CRC-32/ISO-HDLC's register: the same generator as the Checker's checksum, but run least
// significant bit first, so the register holds the polynomial bit-reversed. Start with
// kCrcStart and invert the final register for CRC-32/ISO-HDLC; CRC-32/JAMCRC keeps it as it is.

// Bit i of the result is bit 31 - i of value.
constexpr std::uint32_t ReverseBits32(std::uint32_t value) {
    std::uint32_t reversed = 0;
    for (int bit = 0; bit < 32; ++bit, value >>= 1) {
        reversed = reversed << 1 | (value & 1);
    }
    return reversed;
}

// The generator bit-reversed: bit i holds the coefficient of x^(31 - i).
inline constexpr std::uint32_t kReflectedCrcPolynomial = ReverseBits32(kCrcPolynomial);
static_assert(kReflectedCrcPolynomial == 0xEDB88320);

// The table value for one byte: the byte in the low eight bits of the register, shifted out
// through the reflected polynomial one bit at a time (the bitwise definition).
std::uint32_t ReflectedCrcTableEntry(std::uint8_t byteValue);

// The incremental reflected update: splitting the bytes over several calls gives the same
// result as one call over all of them. Runs the fastest path this CPU supports, chosen once.
std::uint32_t ReflectedCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The byte-at-a-time table loop: the reference that every faster reflected path is checked
// against.
std::uint32_t ReflectedCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The ways ReflectedCrcUpdate can compute, slowest first; every one gives the table loop's
// results. The folding paths are x86 only: elsewhere slicing-by-16 is the one path.
enum class ReflectedCrcPath {
    kSlicing16,    // sixteen table lookups per 16 bytes, any CPU
    kClmulSse,     // carry-less multiply folding, 128 bits: PCLMULQDQ with SSE4.1
    kClmulAvx2,    // 256-bit folding: VPCLMULQDQ with AVX2
    kClmulAvx512,  // 512-bit folding: VPCLMULQDQ with AVX-512 (F, BW, VL)
};

// A short name for messages and benchmark labels, e.g. "reflected-clmul-avx512".
std::string_view ReflectedCrcPathName(ReflectedCrcPath path);

// The paths this CPU and operating system can run, slowest first; the last is the default.
std::vector<ReflectedCrcPath> SupportedReflectedCrcPaths();

// The path ReflectedCrcUpdate runs now.
ReflectedCrcPath ActiveReflectedCrcPath();

// Makes ReflectedCrcUpdate run path from now on, for tests and benchmarks. Returns false, and
// changes nothing, when this CPU cannot run it. Not meant to race with running updates.
bool SelectReflectedCrcPath(ReflectedCrcPath path);
