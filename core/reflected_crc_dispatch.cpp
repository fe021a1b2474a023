#include <atomic>
#include <iterator>

#include "core/reflected_crc.h"
#include "core/reflected_crc_paths.h"

#ifdef QUILMAR_CRC_FOLDING
#include "core/cpu_features.h"
#endif

namespace {

using UpdateFunction = std::uint32_t (*)(std::uint32_t, const std::uint8_t*, std::size_t);

#ifdef QUILMAR_CRC_FOLDING
constexpr UpdateFunction kClmulSseUpdate = ReflectedCrcUpdateClmulSse;
constexpr UpdateFunction kClmulAvx2Update = ReflectedCrcUpdateClmulAvx2;
constexpr UpdateFunction kClmulAvx512Update = ReflectedCrcUpdateClmulAvx512;

// The reflected folding files are built with the same instruction sets as the MSB-first ones.
bool CanRun(ReflectedCrcPath path) {
    const CpuFeatures& cpu = DetectedCpuFeatures();
    switch (path) {
        case ReflectedCrcPath::kSlicing16:
            return true;
        case ReflectedCrcPath::kClmulSse:
            return cpu.clmulSse;
        case ReflectedCrcPath::kClmulAvx2:
            return cpu.clmulAvx2;
        case ReflectedCrcPath::kClmulAvx512:
            return cpu.clmulAvx512;
    }
    return false;
}
#else
// The folding paths are x86 code and exist only in x86 builds; elsewhere they keep their names
// and are never supported.
constexpr UpdateFunction kClmulSseUpdate = nullptr;
constexpr UpdateFunction kClmulAvx2Update = nullptr;
constexpr UpdateFunction kClmulAvx512Update = nullptr;

bool CanRun(ReflectedCrcPath path) {
    return path == ReflectedCrcPath::kSlicing16;
}
#endif

struct PathEntry {
    ReflectedCrcPath path;
    std::string_view name;
    UpdateFunction update;
};

// Slowest first, as SupportedReflectedCrcPaths lists them.
constexpr PathEntry kPaths[] = {
    {ReflectedCrcPath::kSlicing16, "reflected-slicing16", ReflectedCrcUpdateSlicing16},
    {ReflectedCrcPath::kClmulSse, "reflected-clmul-sse4.1", kClmulSseUpdate},
    {ReflectedCrcPath::kClmulAvx2, "reflected-clmul-avx2", kClmulAvx2Update},
    {ReflectedCrcPath::kClmulAvx512, "reflected-clmul-avx512", kClmulAvx512Update},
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

const PathEntry& EntryOf(ReflectedCrcPath path) {
    return kPaths[static_cast<int>(path)];
}

// The live path, chosen on first use: the fastest one this CPU can run.
std::atomic<ReflectedCrcPath>& LivePath() {
    static std::atomic<ReflectedCrcPath> live{SupportedReflectedCrcPaths().back()};
    return live;
}

}  // namespace

std::string_view ReflectedCrcPathName(ReflectedCrcPath path) {
    return EntryOf(path).name;
}

std::vector<ReflectedCrcPath> SupportedReflectedCrcPaths() {
    std::vector<ReflectedCrcPath> paths;
    for (const PathEntry& entry : kPaths) {
        if (CanRun(entry.path)) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

ReflectedCrcPath ActiveReflectedCrcPath() {
    return LivePath().load(std::memory_order_relaxed);
}

bool SelectReflectedCrcPath(ReflectedCrcPath path) {
    if (!CanRun(path)) {
        return false;
    }
    LivePath().store(path, std::memory_order_relaxed);
    return true;
}

std::uint32_t ReflectedCrcUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    return EntryOf(ActiveReflectedCrcPath()).update(crc, bytes.data(), bytes.size());
}
