#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The ways the engine can compute, one enumeration per bit order, slowest first on the CPUs that
// have them. Every one gives its order's table loop's results. The clmul paths are x86 only, the
// PMULL and CRC32 ones 64-bit ARM only: elsewhere slicing-by-16 is the one path.

// Most significant bit first, as the polynomial is written: the Checker's checksum.
enum class MsbCrcPath {
    kSlicing16,    // sixteen table lookups per 16 bytes, any CPU
    kClmulSse,     // carry-less multiply folding, 128 bits: PCLMULQDQ with SSE4.1
    kClmulAvx2,    // 256-bit folding: VPCLMULQDQ with AVX2
    kClmulAvx512,  // 512-bit folding: VPCLMULQDQ with AVX-512 (F, BW, VL)
    kPmull,        // 64-bit ARM: carry-less multiply folding, 4 lanes of 128 bits (PMULL)
    kArmCrc32,     // 64-bit ARM: the CRC32 instructions, 8 bytes each, bit-reversed
};

// Least significant bit first: the reflected CRC-32 of core/reflected_crc.h.
enum class ReflectedCrcPath {
    kSlicing16,
    kClmulSse,
    kClmulAvx2,
    kClmulAvx512,
    kArmCrc32,  // 64-bit ARM: the CRC32 instructions as they are, 8 bytes each
};

// The incremental checksum of one bit order: feeds bytes through the register and returns the
// new register. Splitting the bytes over several calls gives the same result as one call over
// all of them. Runs the fastest path this CPU supports, chosen once.
template <typename Path>
class CrcEngine {
  public:
    static std::uint32_t Update(std::uint32_t crc, std::span<const std::uint8_t> bytes);

    // A short name for messages and benchmark labels, e.g. "clmul-avx512".
    static std::string_view PathName(Path path);

    // The paths this CPU and operating system can run, slowest first; the last is the default.
    static std::vector<Path> SupportedPaths();

    // The path Update runs now.
    static Path ActivePath();

    // Makes Update run path from now on, for tests and benchmarks. Returns false, and changes
    // nothing, when this CPU cannot run it. Not meant to race with running updates.
    static bool SelectPath(Path path);
};

using MsbCrcEngine = CrcEngine<MsbCrcPath>;
using ReflectedCrcEngine = CrcEngine<ReflectedCrcPath>;

extern template class CrcEngine<MsbCrcPath>;
extern template class CrcEngine<ReflectedCrcPath>;

// The MSB-first checksum's update. Start with kCrcStart.
inline std::uint32_t MsbCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return MsbCrcEngine::Update(crc, bytes);
}

// The byte-at-a-time table loop: the definition that every faster path is checked against.
std::uint32_t MsbCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);
