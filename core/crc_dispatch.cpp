#include <atomic>
#include <iterator>

#include "core/crc_engine.h"
#include "core/crc_paths.h"

#if defined(QUILMAR_CRC_FOLDING) || defined(QUILMAR_CRC_ARM)
#include "core/cpu_features.h"
#endif

namespace {

using UpdateFunction = std::uint32_t (*)(std::uint32_t, const std::uint8_t*, std::size_t);

// Each family's paths exist only in its own builds; elsewhere they keep their names and are
// never supported.
#ifdef QUILMAR_CRC_FOLDING
constexpr UpdateFunction kClmulSseUpdate = CrcUpdateClmulSse;
constexpr UpdateFunction kClmulAvx2Update = CrcUpdateClmulAvx2;
constexpr UpdateFunction kClmulAvx512Update = CrcUpdateClmulAvx512;
#else
constexpr UpdateFunction kClmulSseUpdate = nullptr;
constexpr UpdateFunction kClmulAvx2Update = nullptr;
constexpr UpdateFunction kClmulAvx512Update = nullptr;
#endif
#ifdef QUILMAR_CRC_ARM
constexpr UpdateFunction kPmullUpdate = CrcUpdatePmull;
constexpr UpdateFunction kArmCrc32Update = CrcUpdateArmCrc32;
#else
constexpr UpdateFunction kPmullUpdate = nullptr;
constexpr UpdateFunction kArmCrc32Update = nullptr;
#endif

#if defined(QUILMAR_CRC_FOLDING) || defined(QUILMAR_CRC_ARM)
bool CanRun(CrcPath path) {
    const CpuFeatures& cpu = DetectedCpuFeatures();
    switch (path) {
        case CrcPath::kSlicing16:
            return true;
        case CrcPath::kClmulSse:
            return cpu.clmulSse;
        case CrcPath::kClmulAvx2:
            return cpu.clmulAvx2;
        case CrcPath::kClmulAvx512:
            return cpu.clmulAvx512;
        case CrcPath::kPmull:
            return cpu.armPmull;
        case CrcPath::kArmCrc32:
            return cpu.armCrc32;
    }
    return false;
}
#else
bool CanRun(CrcPath path) {
    return path == CrcPath::kSlicing16;
}
#endif

struct PathEntry {
    CrcPath path;
    std::string_view name;
    UpdateFunction update;
};

// Slowest first, as SupportedCrcPaths lists them.
constexpr PathEntry kPaths[] = {
    {CrcPath::kSlicing16, "slicing16", CrcUpdateSlicing16},
    {CrcPath::kClmulSse, "clmul-sse4.1", kClmulSseUpdate},
    {CrcPath::kClmulAvx2, "clmul-avx2", kClmulAvx2Update},
    {CrcPath::kClmulAvx512, "clmul-avx512", kClmulAvx512Update},
    // Where an ARM core has both, the CRC32 instructions come last and so are the default: the
    // common cores (Cortex-A72, Neoverse N1, N2) forward one CRC32X's result late to the next,
    // so a chain of them runs at one 8-byte step a cycle, but issue at most one PMULL a cycle, and
    // folding needs two per 16 bytes plus the byte reversal and the exclusive-ors on the same
    // vector pipes. The chain also needs no set-up or final reduction, so short buffers gain too.
    // PMULL folding serves the cores that lack the CRC32 instructions.
    {CrcPath::kPmull, "pmull", kPmullUpdate},
    {CrcPath::kArmCrc32, "crc32x", kArmCrc32Update},
};

// EntryOf looks paths up by their value.
static_assert([] {
    for (std::size_t i = 0; i < std::size(kPaths); ++i) {
        if (static_cast<std::size_t>(kPaths[i].path) != i) {
            return false;
        }
    }
    return true;
}());

const PathEntry& EntryOf(CrcPath path) {
    return kPaths[static_cast<int>(path)];
}

// The live path, chosen on first use: the fastest one this CPU can run.
std::atomic<CrcPath>& LivePath() {
    static std::atomic<CrcPath> live{SupportedCrcPaths().back()};
    return live;
}

}  // namespace

std::string_view CrcPathName(CrcPath path) {
    return EntryOf(path).name;
}

std::vector<CrcPath> SupportedCrcPaths() {
    std::vector<CrcPath> paths;
    for (const PathEntry& entry : kPaths) {
        if (CanRun(entry.path)) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

CrcPath ActiveCrcPath() {
    return LivePath().load(std::memory_order_relaxed);
}

bool SelectCrcPath(CrcPath path) {
    if (!CanRun(path)) {
        return false;
    }
    LivePath().store(path, std::memory_order_relaxed);
    return true;
}

std::uint32_t MsbCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return EntryOf(ActiveCrcPath()).update(crc, bytes.data(), bytes.size());
}
