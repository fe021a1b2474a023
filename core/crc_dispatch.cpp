#include <array>
#include <atomic>
#include <optional>
#include <span>
#include <string_view>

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

// One bit order's path on an instruction set.
template <typename Path>
struct OrderPath {
    Path path;
    std::string_view name;
    CrcUpdateFunction update;  // nullptr where this build lacks the path
};

// The paths of one instruction set: what the CPU must have, and each bit order's path, where the
// order has one.
struct InstructionSet {
    bool CpuFeatures::*feature;  // nullptr for any CPU
    std::optional<OrderPath<MsbCrcPath>> msb;
    std::optional<OrderPath<ReflectedCrcPath>> reflected;
};

// Slowest first, as SupportedPaths lists them.
constexpr InstructionSet kInstructionSets[] = {
    {nullptr,
     {{MsbCrcPath::kSlicing16, "slicing16", MsbCrcUpdateSlicing16}},
     {{ReflectedCrcPath::kSlicing16, "reflected-slicing16", ReflectedCrcUpdateSlicing16}}},
    {&CpuFeatures::clmulSse,
     {{MsbCrcPath::kClmulSse, "clmul-sse4.1", QUILMAR_X86_PATH(MsbCrcUpdateClmulSse)}},
     {{ReflectedCrcPath::kClmulSse, "reflected-clmul-sse4.1",
       QUILMAR_X86_PATH(ReflectedCrcUpdateClmulSse)}}},
    {&CpuFeatures::clmulAvx2,
     {{MsbCrcPath::kClmulAvx2, "clmul-avx2", QUILMAR_X86_PATH(MsbCrcUpdateClmulAvx2)}},
     {{ReflectedCrcPath::kClmulAvx2, "reflected-clmul-avx2",
       QUILMAR_X86_PATH(ReflectedCrcUpdateClmulAvx2)}}},
    {&CpuFeatures::clmulAvx512,
     {{MsbCrcPath::kClmulAvx512, "clmul-avx512", QUILMAR_X86_PATH(MsbCrcUpdateClmulAvx512)}},
     {{ReflectedCrcPath::kClmulAvx512, "reflected-clmul-avx512",
       QUILMAR_X86_PATH(ReflectedCrcUpdateClmulAvx512)}}},
    // Where an ARM core has both, the CRC32 instructions come last and so are the default: the
    // common cores (Cortex-A72, Neoverse N1, N2) forward one CRC32X's result late to the next,
    // so a chain of them runs at one 8-byte step a cycle, but issue at most one PMULL a cycle, and
    // folding needs two per 16 bytes plus the byte reversal and the exclusive-ors on the same
    // vector pipes. The chain also needs no set-up or final reduction, so short buffers gain too.
    // PMULL folding serves the cores that lack the CRC32 instructions. The reflected order needs
    // no folding there: the instructions compute it as they are.
    {&CpuFeatures::armPmull,
     {{MsbCrcPath::kPmull, "pmull", QUILMAR_ARM_PATH(MsbCrcUpdatePmull)}},
     std::nullopt},
    {&CpuFeatures::armCrc32,
     {{MsbCrcPath::kArmCrc32, "crc32x", QUILMAR_ARM_PATH(MsbCrcUpdateArmCrc32)}},
     {{ReflectedCrcPath::kArmCrc32, "reflected-crc32x",
       QUILMAR_ARM_PATH(ReflectedCrcUpdateArmCrc32)}}},
};

constexpr auto OrderColumn(MsbCrcPath) {
    return &InstructionSet::msb;
}

constexpr auto OrderColumn(ReflectedCrcPath) {
    return &InstructionSet::reflected;
}

template <typename Path>
struct PathEntry {
    Path path;
    std::string_view name;
    bool CpuFeatures::*feature;
    CrcUpdateFunction update;
};

template <typename Path>
constexpr std::size_t PathCount() {
    std::size_t count = 0;
    for (const InstructionSet& set : kInstructionSets) {
        count += (set.*OrderColumn(Path{})).has_value();
    }
    return count;
}

// One order's paths, each at the position of its value, so that EntryOf finds it at once.
template <typename Path>
constexpr std::array<PathEntry<Path>, PathCount<Path>()> MakePathTable() {
    std::array<PathEntry<Path>, PathCount<Path>()> table{};
    for (const InstructionSet& set : kInstructionSets) {
        if (const auto& orderPath = set.*OrderColumn(Path{})) {
            table.at(static_cast<std::size_t>(orderPath->path)) = {orderPath->path, orderPath->name,
                                                                   set.feature, orderPath->update};
        }
    }
    return table;
}

template <typename Path>
constexpr auto kPathTable = MakePathTable<Path>();

// Every position holds the path of its value: no value lacks a row, and none has two.
template <typename Path>
constexpr bool IndexedByPath() {
    for (std::size_t i = 0; i < kPathTable<Path>.size(); ++i) {
        if (static_cast<std::size_t>(kPathTable<Path>[i].path) != i ||
            kPathTable<Path>[i].name.empty()) {
            return false;
        }
    }
    return true;
}
static_assert(IndexedByPath<MsbCrcPath>() && IndexedByPath<ReflectedCrcPath>());

template <typename Path>
const PathEntry<Path>& EntryOf(Path path) {
    return kPathTable<Path>[static_cast<std::size_t>(path)];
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
    for (const PathEntry<Path>& entry : kPathTable<Path>) {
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
