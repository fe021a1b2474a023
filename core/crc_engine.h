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

// Whether a path kind takes its generator at run time. At namespace scope, so that the
// definitions out of the class name it as the declarations do (clang does not look into the class
// from an out-of-line requires-clause).
template <typename Path>
inline constexpr bool kAnyGenerator = std::is_same_v<Path, AnyGeneratorCrcPath>;

// The paths of one kind: their names, the ones this CPU runs, and the live one.
template <typename Path>
struct CrcPathChoice {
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

// The incremental checksum of one kind: feeds bytes through the register and returns the new
// register. Splitting the bytes over several calls gives the same result as one call over all of
// them. Runs the fastest path this CPU supports, chosen once.
template <typename Path>
class CrcEngine : public CrcPathChoice<Path> {
  public:
    static std::uint32_t Update(std::uint32_t crc,
                                std::span<const std::uint8_t> bytes) requires(!kAnyGenerator<Path>);

    // The register of generator after bytes, which hold whole words of wordSize (1, 2 or 4), each
    // taken with its bytes in the reverse order.
    static std::uint32_t Update(const GeneratorConstants& generator, unsigned wordSize,
                                std::uint32_t crc,
                                std::span<const std::uint8_t> bytes) requires kAnyGenerator<Path>;
};

using MsbCrcEngine = CrcEngine<MsbCrcPath>;
using ReflectedCrcEngine = CrcEngine<ReflectedCrcPath>;
using AnyGeneratorCrcEngine = CrcEngine<AnyGeneratorCrcPath>;

extern template struct CrcPathChoice<MsbCrcPath>;
extern template struct CrcPathChoice<ReflectedCrcPath>;
extern template struct CrcPathChoice<AnyGeneratorCrcPath>;
extern template std::uint32_t MsbCrcEngine::Update(std::uint32_t, std::span<const std::uint8_t>);
extern template std::uint32_t ReflectedCrcEngine::Update(std::uint32_t,
                                                         std::span<const std::uint8_t>);
extern template std::uint32_t AnyGeneratorCrcEngine::Update(const GeneratorConstants&, unsigned,
                                                            std::uint32_t,
                                                            std::span<const std::uint8_t>);

// The live path of every kind, for a version line and bug reports:
// "checksum: clmul-avx512, reflected: clmul-avx512, search: clmul-avx512".
std::string LiveCrcPaths();

// The MSB-first checksum's update. Start with kCrcStart.
inline std::uint32_t MsbCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return MsbCrcEngine::Update(crc, bytes);
}

// The byte-at-a-time table loop: the definition that every faster path is checked against.
std::uint32_t MsbCrcUpdateTable(std::uint32_t crc, std::span<const std::uint8_t> bytes);
