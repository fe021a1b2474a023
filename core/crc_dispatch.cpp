#include <atomic>
#include <span>

#include "core/cpu_features.h"
#include "core/crc_engine.h"
#include "core/crc_paths.h"

// Each CPU family's paths exist only in its own builds; elsewhere they keep their names and are
// never supported.
#ifdef QUILMAR_CRC_FOLDING
#define QUILMAR_X86_PATH(update) update
#else
#define QUILMAR_X86_PATH(update) nullptr
#endif
#ifdef QUILMAR_CRC_ARM
#define QUILMAR_ARM_PATH(update) update
#else
#define QUILMAR_ARM_PATH(update) nullptr
#endif

namespace {

template <typename Path>
struct PathEntry {
    Path path;
    std::string_view name;
    bool CpuFeatures::*feature;  // what the CPU must have; nullptr for any CPU
    CrcUpdateFunction update;    // nullptr where this build lacks the path
};

// Slowest first, as SupportedPaths lists them.
constexpr PathEntry<MsbCrcPath> kMsbPaths[] = {
    {MsbCrcPath::kSlicing16, "slicing16", nullptr, MsbCrcUpdateSlicing16},
    {MsbCrcPath::kClmulSse, "clmul-sse4.1", &CpuFeatures::clmulSse,
     QUILMAR_X86_PATH(MsbCrcUpdateClmulSse)},
    {MsbCrcPath::kClmulAvx2, "clmul-avx2", &CpuFeatures::clmulAvx2,
     QUILMAR_X86_PATH(MsbCrcUpdateClmulAvx2)},
    {MsbCrcPath::kClmulAvx512, "clmul-avx512", &CpuFeatures::clmulAvx512,
     QUILMAR_X86_PATH(MsbCrcUpdateClmulAvx512)},
    // Where an ARM core has both, the CRC32 instructions come last and so are the default: the
    // common cores (Cortex-A72, Neoverse N1, N2) forward one CRC32X's result late to the next,
    // so a chain of them runs at one 8-byte step a cycle, but issue at most one PMULL a cycle, and
    // folding needs two per 16 bytes plus the byte reversal and the exclusive-ors on the same
    // vector pipes. The chain also needs no set-up or final reduction, so short buffers gain too.
    // PMULL folding serves the cores that lack the CRC32 instructions.
    {MsbCrcPath::kPmull, "pmull", &CpuFeatures::armPmull, QUILMAR_ARM_PATH(MsbCrcUpdatePmull)},
    {MsbCrcPath::kArmCrc32, "crc32x", &CpuFeatures::armCrc32,
     QUILMAR_ARM_PATH(MsbCrcUpdateArmCrc32)},
};

constexpr PathEntry<ReflectedCrcPath> kReflectedPaths[] = {
    {ReflectedCrcPath::kSlicing16, "reflected-slicing16", nullptr, ReflectedCrcUpdateSlicing16},
    {ReflectedCrcPath::kClmulSse, "reflected-clmul-sse4.1", &CpuFeatures::clmulSse,
     QUILMAR_X86_PATH(ReflectedCrcUpdateClmulSse)},
    {ReflectedCrcPath::kClmulAvx2, "reflected-clmul-avx2", &CpuFeatures::clmulAvx2,
     QUILMAR_X86_PATH(ReflectedCrcUpdateClmulAvx2)},
    {ReflectedCrcPath::kClmulAvx512, "reflected-clmul-avx512", &CpuFeatures::clmulAvx512,
     QUILMAR_X86_PATH(ReflectedCrcUpdateClmulAvx512)},
    // The instructions compute this order as they are, so nothing else comes near them.
    {ReflectedCrcPath::kArmCrc32, "reflected-crc32x", &CpuFeatures::armCrc32,
     QUILMAR_ARM_PATH(ReflectedCrcUpdateArmCrc32)},
};

constexpr std::span<const PathEntry<MsbCrcPath>> PathTable(MsbCrcPath) {
    return kMsbPaths;
}

constexpr std::span<const PathEntry<ReflectedCrcPath>> PathTable(ReflectedCrcPath) {
    return kReflectedPaths;
}

// EntryOf looks paths up by their value.
template <typename Path>
constexpr bool IndexedByPath() {
    const auto table = PathTable(Path{});
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (static_cast<std::size_t>(table[i].path) != i) {
            return false;
        }
    }
    return true;
}
static_assert(IndexedByPath<MsbCrcPath>() && IndexedByPath<ReflectedCrcPath>());

template <typename Path>
const PathEntry<Path>& EntryOf(Path path) {
    return PathTable(path)[static_cast<std::size_t>(path)];
}

template <typename Path>
bool CanRun(Path path) {
    const PathEntry<Path>& entry = EntryOf(path);
    return entry.update != nullptr &&
           (entry.feature == nullptr || DetectedCpuFeatures().*entry.feature);
}

// The live path, chosen on first use: the fastest one this CPU can run.
template <typename Path>
std::atomic<Path>& LivePath() {
    static std::atomic<Path> live{CrcEngine<Path>::SupportedPaths().back()};
    return live;
}

}  // namespace

template <typename Path>
std::uint32_t CrcEngine<Path>::Update(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return EntryOf(ActivePath()).update(crc, bytes.data(), bytes.size());
}

template <typename Path>
std::string_view CrcEngine<Path>::PathName(Path path) {
    return EntryOf(path).name;
}

template <typename Path>
std::vector<Path> CrcEngine<Path>::SupportedPaths() {
    std::vector<Path> paths;
    for (const PathEntry<Path>& entry : PathTable(Path{})) {
        if (CanRun(entry.path)) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

template <typename Path>
Path CrcEngine<Path>::ActivePath() {
    return LivePath<Path>().load(std::memory_order_relaxed);
}

template <typename Path>
bool CrcEngine<Path>::SelectPath(Path path) {
    if (!CanRun(path)) {
        return false;
    }
    LivePath<Path>().store(path, std::memory_order_relaxed);
    return true;
}

template class CrcEngine<MsbCrcPath>;
template class CrcEngine<ReflectedCrcPath>;
