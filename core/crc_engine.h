#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct GeneratorConstants;

// The ways the engine can compute, one enumeration per kind of checksum, slowest first on the
// CPUs that have them. Every one gives its kind's table loop's results. The clmul paths are x86
// only, the PMULL and CRC32 ones 64-bit ARM only: elsewhere slicing-by-16 is the one path.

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

// Any generator in either bit order, over bytes or over words with their bytes swapped: the
// search for an unknown CRC (core/crc_shift_register.h).
enum class AnyGeneratorCrcPath {
    kSlicing16,
    kClmulSse,
    kClmulAvx2,
    kClmulAvx512,
    kPmull,
};

// The incremental checksum of one kind: feeds bytes through the register and returns the new
// register. Splitting the bytes over several calls gives the same result as one call over all of
// them. Runs the fastest path this CPU supports, chosen once.
template <typename Path>
class CrcEngine {
  public:
    static constexpr bool kAnyGenerator = std::is_same_v<Path, AnyGeneratorCrcPath>;

    static std::uint32_t Update(std::uint32_t crc,
                                std::span<const std::uint8_t> bytes) requires(!kAnyGenerator);

    // The register of generator after bytes, which hold whole words of wordSize (1, 2 or 4), each
    // taken with its bytes in the reverse order.
    static std::uint32_t Update(const GeneratorConstants& generator, unsigned wordSize,
                                std::uint32_t crc,
                                std::span<const std::uint8_t> bytes) requires kAnyGenerator;

    // A short name of the technique for messages and benchmark labels, e.g. "clmul-avx512".
    static std::string_view PathName(Path path);

    // Every path the dispatcher knows, whether this build and CPU can run it or not, slowest
    // first.
    static std::vector<Path> ListedPaths();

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
using AnyGeneratorCrcEngine = CrcEngine<AnyGeneratorCrcPath>;

extern template class CrcEngine<MsbCrcPath>;
extern template class CrcEngine<ReflectedCrcPath>;
extern template class CrcEngine<AnyGeneratorCrcPath>;

// The live path of every kind, for a version line and bug reports:
// "checksum: clmul-avx512, reflected: clmul-avx512, search: clmul-avx512".
std::string LiveCrcPaths();

// The MSB-first checksum's update. Start with kCrcStart.
inline std::uint32_t MsbCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return MsbCrcEngine::Update(crc, bytes);
}

// The byte-at-a-time table loop: the definition that every faster path is checked against.
std::uint32_t MsbCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);
