#include <array>
#include <atomic>
#include <optional>
#include <span>
#include <string>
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

// One kind's path on an instruction set.
template <typename Path, typename Function>
struct KindPath {
    Path path;
    Function update;  // nullptr where this build lacks the path
};

// The paths of one instruction set: what the CPU must have, and each kind's path, where the
// kind has one.
struct InstructionSet {
    std::string_view name;
    bool CpuFeatures::*feature;  // nullptr for any CPU
    std::optional<KindPath<MsbCrcPath, CrcUpdateFunction>> msb;
    std::optional<KindPath<ReflectedCrcPath, CrcUpdateFunction>> reflected;
    std::optional<KindPath<AnyGeneratorCrcPath, AnyGeneratorUpdateFunction>> anyGenerator;
};

// Slowest first, as SupportedPaths lists them.
constexpr InstructionSet kInstructionSets[] = {
    {"slicing16",
     nullptr,
     {{MsbCrcPath::kSlicing16, MsbCrcUpdateSlicing16}},
     {{ReflectedCrcPath::kSlicing16, ReflectedCrcUpdateSlicing16}},
     {{AnyGeneratorCrcPath::kSlicing16, AnyGeneratorCrcUpdateSlicing16}}},
    {"clmul-sse4.1",
     &CpuFeatures::clmulSse,
     {{MsbCrcPath::kClmulSse, QUILMAR_X86_PATH(MsbCrcUpdateClmulSse)}},
     {{ReflectedCrcPath::kClmulSse, QUILMAR_X86_PATH(ReflectedCrcUpdateClmulSse)}},
     {{AnyGeneratorCrcPath::kClmulSse, QUILMAR_X86_PATH(AnyGeneratorCrcUpdateClmulSse)}}},
    {"clmul-avx2",
     &CpuFeatures::clmulAvx2,
     {{MsbCrcPath::kClmulAvx2, QUILMAR_X86_PATH(MsbCrcUpdateClmulAvx2)}},
     {{ReflectedCrcPath::kClmulAvx2, QUILMAR_X86_PATH(ReflectedCrcUpdateClmulAvx2)}},
     {{AnyGeneratorCrcPath::kClmulAvx2, QUILMAR_X86_PATH(AnyGeneratorCrcUpdateClmulAvx2)}}},
    {"clmul-avx512",
     &CpuFeatures::clmulAvx512,
     {{MsbCrcPath::kClmulAvx512, QUILMAR_X86_PATH(MsbCrcUpdateClmulAvx512)}},
     {{ReflectedCrcPath::kClmulAvx512, QUILMAR_X86_PATH(ReflectedCrcUpdateClmulAvx512)}},
     {{AnyGeneratorCrcPath::kClmulAvx512, QUILMAR_X86_PATH(AnyGeneratorCrcUpdateClmulAvx512)}}},
    // Where an ARM core has both, the CRC32 instructions come last and so are the default: the
    // common cores (Cortex-A72, Neoverse N1, N2) forward one CRC32X's result late to the next,
    // so a chain of them runs at one 8-byte step a cycle, but issue at most one PMULL a cycle, and
    // folding needs two per 16 bytes plus the byte reversal and the exclusive-ors on the same
    // vector pipes. The chain also needs no set-up or final reduction, so short buffers gain too.
    // PMULL folding serves the cores that lack the CRC32 instructions, and every other
    // generator. The reflected order needs no folding there: the instructions compute it as they
    // are.
    {"pmull",
     &CpuFeatures::armPmull,
     {{MsbCrcPath::kPmull, QUILMAR_ARM_PATH(MsbCrcUpdatePmull)}},
     std::nullopt,
     {{AnyGeneratorCrcPath::kPmull, QUILMAR_ARM_PATH(AnyGeneratorCrcUpdatePmull)}}},
    {"crc32x",
     &CpuFeatures::armCrc32,
     {{MsbCrcPath::kArmCrc32, QUILMAR_ARM_PATH(MsbCrcUpdateArmCrc32)}},
     {{ReflectedCrcPath::kArmCrc32, QUILMAR_ARM_PATH(ReflectedCrcUpdateArmCrc32)}},
     std::nullopt},
};

// The column of kInstructionSets that holds a kind's paths.
constexpr auto KindColumn(MsbCrcPath) {
    return &InstructionSet::msb;
}

constexpr auto KindColumn(ReflectedCrcPath) {
    return &InstructionSet::reflected;
}

constexpr auto KindColumn(AnyGeneratorCrcPath) {
    return &InstructionSet::anyGenerator;
}

template <typename Path>
using KindFunction = decltype((InstructionSet{}.*KindColumn(Path{}))->update);

template <typename Path>
struct PathEntry {
    Path path;
    std::string_view name;
    bool CpuFeatures::*feature;
    KindFunction<Path> update;
};

template <typename Path>
constexpr std::size_t PathCount() {
    std::size_t count = 0;
    for (const InstructionSet& set : kInstructionSets) {
        count += (set.*KindColumn(Path{})).has_value();
    }
    return count;
}

// One kind's paths, each at the position of its value, so that EntryOf finds it at once.
template <typename Path>
constexpr std::array<PathEntry<Path>, PathCount<Path>()> MakePathTable() {
    std::array<PathEntry<Path>, PathCount<Path>()> table{};
    for (const InstructionSet& set : kInstructionSets) {
        if (const auto& kindPath = set.*KindColumn(Path{})) {
            table.at(static_cast<std::size_t>(kindPath->path)) = {kindPath->path, set.name,
                                                                  set.feature, kindPath->update};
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
static_assert(IndexedByPath<MsbCrcPath>() && IndexedByPath<ReflectedCrcPath>() &&
              IndexedByPath<AnyGeneratorCrcPath>());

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
    static std::atomic<Path> live{CrcPathChoice<Path>::SupportedPaths().back()};
    return live;
}

}  // namespace

template <typename Path>
std::uint32_t CrcEngine<Path>::Update(
    std::uint32_t crc, std::span<const std::uint8_t> bytes) requires(!kAnyGenerator<Path>) {
    return EntryOf(CrcPathChoice<Path>::ActivePath()).update(crc, bytes.data(), bytes.size());
}

template <typename Path>
std::uint32_t CrcEngine<Path>::Update(
    const GeneratorConstants& generator, unsigned wordSize, std::uint32_t crc,
    std::span<const std::uint8_t> bytes) requires kAnyGenerator<Path> {
    return EntryOf(CrcPathChoice<Path>::ActivePath())
        .update(generator, wordSize, crc, bytes.data(), bytes.size());
}

template <typename Path>
std::string_view CrcPathChoice<Path>::PathName(Path path) {
    return EntryOf(path).name;
}

template <typename Path>
std::vector<Path> CrcPathChoice<Path>::ListedPaths() {
    std::vector<Path> paths;
    for (const PathEntry<Path>& entry : kPathTable<Path>) {
        paths.push_back(entry.path);
    }
    return paths;
}

template <typename Path>
std::vector<Path> CrcPathChoice<Path>::SupportedPaths() {
    std::vector<Path> paths;
    for (const PathEntry<Path>& entry : kPathTable<Path>) {
        if (CanRun(entry.path)) {
            paths.push_back(entry.path);
        }
    }
    return paths;
}

template <typename Path>
Path CrcPathChoice<Path>::ActivePath() {
    return LivePath<Path>().load(std::memory_order_relaxed);
}

template <typename Path>
bool CrcPathChoice<Path>::SelectPath(Path path) {
    if (!CanRun(path)) {
        return false;
    }
    LivePath<Path>().store(path, std::memory_order_relaxed);
    return true;
}

// Each kind's members, each Update only for the kinds its constraint admits: clang instantiates a
// constrained-out member too when the whole class is instantiated.
template std::uint32_t MsbCrcEngine::Update(std::uint32_t, std::span<const std::uint8_t>);
template std::uint32_t ReflectedCrcEngine::Update(std::uint32_t, std::span<const std::uint8_t>);
template std::uint32_t AnyGeneratorCrcEngine::Update(const GeneratorConstants&, unsigned,
                                                     std::uint32_t, std::span<const std::uint8_t>);
template struct CrcPathChoice<MsbCrcPath>;
template struct CrcPathChoice<ReflectedCrcPath>;
template struct CrcPathChoice<AnyGeneratorCrcPath>;

std::string LiveCrcPaths() {
    return "checksum: " + std::string(MsbCrcEngine::PathName(MsbCrcEngine::ActivePath())) +
           ", reflected: " +
           std::string(ReflectedCrcEngine::PathName(ReflectedCrcEngine::ActivePath())) +
           ", search: " +
           std::string(AnyGeneratorCrcEngine::PathName(AnyGeneratorCrcEngine::ActivePath()));
}
