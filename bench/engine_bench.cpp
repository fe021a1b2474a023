// Throughput of every checksum path of every kind the CPU supports, of the byte-at-a-time table
// loop, and of an exclusive-or over the same bytes (the memory floor), for buffers of 64 B to
// 256 MiB. The search's kind runs CRC-32/AIXM's generator, most significant bit first, over bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/xor_floor.h"
#include "core/crc32.h"
#include "core/crc_bit_order.h"
#include "core/crc_engine.h"

namespace {

constexpr std::size_t kLargest = std::size_t{256} << 20;

std::span<const std::uint8_t> Buffer(std::size_t length) {
    static const std::vector<std::uint8_t> buffer = [] {
        std::vector<std::uint8_t> bytes(kLargest);
        std::mt19937_64 random(1);
        for (std::size_t i = 0; i < bytes.size(); i += 8) {
            const std::uint64_t word = random();
            for (std::size_t k = 0; k < 8; ++k) {
                bytes[i + k] = static_cast<std::uint8_t>(word >> 8 * k);
            }
        }
        return bytes;
    }();
    return std::span(buffer).first(length);
}

void Report(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

template <typename Path>
void EnginePath(benchmark::State& state, Path path) {
    const auto bytes = Buffer(static_cast<std::size_t>(state.range(0)));
    CrcEngine<Path>::SelectPath(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(CrcEngine<Path>::Update(kCrcStart, bytes));
    }
    Report(state);
}

void SearchPath(benchmark::State& state, AnyGeneratorCrcPath path) {
    static const GeneratorConstants generator = MakeGeneratorConstants(0x814141AB, false);
    const auto bytes = Buffer(static_cast<std::size_t>(state.range(0)));
    AnyGeneratorCrcEngine::SelectPath(path);
    for (auto _ : state) {
        benchmark::DoNotOptimize(AnyGeneratorCrcEngine::Update(generator, 1, 0, bytes));
    }
    Report(state);
}

void TableLoop(benchmark::State& state) {
    const auto bytes = Buffer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(MsbCrcUpdateTable(kCrcStart, bytes));
    }
    Report(state);
}

void XorFloor(benchmark::State& state) {
    const auto bytes = Buffer(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(XorReduceAvx2(bytes.data(), bytes.size()));
    }
    Report(state);
}

// smallest, then the powers of four above it up to kLargest: whatever its smallest size, every
// entry has the 1 MiB and 256 MiB runs that the report compares.
void Sizes(benchmark::internal::Benchmark* benchmark, std::int64_t smallest = 64) {
    benchmark->RangeMultiplier(4)->Range(smallest, static_cast<std::int64_t>(kLargest));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::AddCustomContext(
        "default_path", "crc/" + std::string(MsbCrcEngine::PathName(MsbCrcEngine::ActivePath())));
    for (const MsbCrcPath path : MsbCrcEngine::SupportedPaths()) {
        const std::string name = "crc/" + std::string(MsbCrcEngine::PathName(path));
        Sizes(benchmark::RegisterBenchmark(name.c_str(), EnginePath<MsbCrcPath>, path));
    }
    Sizes(benchmark::RegisterBenchmark("crc/table-loop", TableLoop));
    for (const ReflectedCrcPath path : ReflectedCrcEngine::SupportedPaths()) {
        const std::string name = "reflected-" + std::string(ReflectedCrcEngine::PathName(path));
        Sizes(benchmark::RegisterBenchmark(name.c_str(), EnginePath<ReflectedCrcPath>, path));
    }
    for (const AnyGeneratorCrcPath path : AnyGeneratorCrcEngine::SupportedPaths()) {
        const std::string name = "search-" + std::string(AnyGeneratorCrcEngine::PathName(path));
        Sizes(benchmark::RegisterBenchmark(name.c_str(), SearchPath, path));
    }
    if (__builtin_cpu_supports("avx2")) {
        Sizes(benchmark::RegisterBenchmark("xor-floor", XorFloor), kXorRoundBytes);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
