#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The incremental checksum, most significant bit first (as the polynomial is written, unlike the
// reflected CRC-32 of core/reflected_crc.h): feeds bytes through the register and returns the
// new register.
// Start with kCrcStart; splitting the bytes over several calls gives the same result as one
// call over all of them. Runs the fastest path this CPU supports, chosen once.
std::uint32_t MsbCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The byte-at-a-time table loop: the definition that every faster path is checked against.
std::uint32_t MsbCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);

// The ways MsbCrcUpdate can compute, slowest first on the CPUs that have them. Every one gives the
// table loop's results. The clmul paths are x86 only, the PMULL and CRC32 ones 64-bit ARM only:
// elsewhere SupportedCrcPaths lists slicing-by-16 alone.
enum class CrcPath {
    kSlicing16,    // sixteen table lookups per 16 bytes, any CPU
    kClmulSse,     // carry-less multiply folding, 128 bits: PCLMULQDQ with SSE4.1
    kClmulAvx2,    // 256-bit folding: VPCLMULQDQ with AVX2
    kClmulAvx512,  // 512-bit folding: VPCLMULQDQ with AVX-512 (F, BW, VL)
    kPmull,        // 64-bit ARM: carry-less multiply folding, 4 lanes of 128 bits (PMULL)
    kArmCrc32,     // 64-bit ARM: the CRC32 instructions, 8 bytes each, bit-reversed
};

// A short name for messages and benchmark labels, e.g. "clmul-avx512".
std::string_view CrcPathName(CrcPath path);

// The paths this CPU and operating system can run, slowest first; the last is the default.
std::vector<CrcPath> SupportedCrcPaths();

// The path MsbCrcUpdate runs now.
CrcPath ActiveCrcPath();

// Makes MsbCrcUpdate run path from now on, for tests and benchmarks. Returns false, and changes
// nothing, when this CPU cannot run it. Not meant to race with running updates.
bool SelectCrcPath(CrcPath path);
