// Throughput of every checksum path this CPU supports, of the Checker's checksum and of the
// search's kind (CRC-32/AIXM's generator over bytes), beside the byte-at-a-time table loop, for
// buffers of 64 B to 16 MiB, timed with the standard clock alone: the engine benchmark for
// machines reached by a cross build, where Google Benchmark is not at hand (64-bit ARM boards).
// Each figure is the median of five runs of at least 50 ms each, timed by the thread's CPU time
// so that other work on a shared machine does not count. Under an emulator the figures measure
// the emulator, not the CPU.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <time.h>

#include "core/crc32.h"
#include "core/crc_bit_order.h"
#include "core/crc_engine.h"

namespace {

using Compute = std::uint32_t (*)(std::uint32_t, std::span<const std::uint8_t>);

constexpr std::size_t kSizes[] = {64, 1024, 64 * 1024, 1024 * 1024, 16 * 1024 * 1024};
constexpr double kShortestRunSeconds = 0.05;
constexpr int kRuns = 5;

std::vector<std::uint8_t> RandomBytes(std::size_t length) {
    std::vector<std::uint8_t> bytes(length);
    std::mt19937_64 random(1);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Where each run's last register goes, so that the runs cannot be left out.
volatile std::uint32_t sink;

// Each call starts from the register the one before returned, so none can be skipped.
double SecondsFor(Compute compute, std::span<const std::uint8_t> bytes, std::size_t calls) {
    std::uint32_t crc = kCrcStart;
    const double start = ThreadCpuSeconds();
    for (std::size_t i = 0; i < calls; ++i) {
        crc = compute(crc, bytes);
    }
    const double elapsed = ThreadCpuSeconds() - start;
    sink = crc;
    return elapsed;
}

double MedianGigabytesPerSecond(Compute compute, std::span<const std::uint8_t> bytes) {
    std::size_t calls = 1;
    while (SecondsFor(compute, bytes, calls) < kShortestRunSeconds) {
        calls *= 2;
    }
    std::array<double, kRuns> rates{};
    for (double& rate : rates) {
        rate = static_cast<double>(bytes.size() * calls) / SecondsFor(compute, bytes, calls) / 1e9;
    }
    std::sort(rates.begin(), rates.end());
    return rates[kRuns / 2];
}

std::uint32_t SearchUpdate(std::uint32_t crc, std::span<const std::uint8_t> bytes) {
    static const GeneratorConstants generator = MakeGeneratorConstants(0x814141AB, false);
    return AnyGeneratorCrcEngine::Update(generator, 1, crc, bytes);
}

struct Column {
    std::string name;
    std::function<void()> select;  // makes the column's path live
    Compute compute;
};

template <typename Path>
void AddColumns(std::vector<Column>& columns, std::string_view prefix, Compute compute) {
    for (const Path path : CrcEngine<Path>::SupportedPaths()) {
        columns.push_back({std::string(prefix) + std::string(CrcEngine<Path>::PathName(path)),
                           [path] { CrcEngine<Path>::SelectPath(path); }, compute});
    }
}

}  // namespace

int main() {
    const MsbCrcPath defaultPath = MsbCrcEngine::ActivePath();
    const AnyGeneratorCrcPath defaultSearchPath = AnyGeneratorCrcEngine::ActivePath();
    std::vector<Column> columns;
    AddColumns<MsbCrcPath>(columns, "", MsbCrcUpdate);
    columns.push_back({"table-loop", [] {}, MsbCrcUpdateTable});
    AddColumns<AnyGeneratorCrcPath>(columns, "search-", SearchUpdate);

    const std::vector<std::uint8_t> buffer = RandomBytes(kSizes[std::size(kSizes) - 1]);
    std::printf("default paths: %s; GB/s, median of %d runs\n", LiveCrcPaths().c_str(), kRuns);
    std::printf("%10s", "bytes");
    for (const Column& column : columns) {
        std::printf(" %13s", column.name.c_str());
    }
    std::printf("\n");
    for (const std::size_t size : kSizes) {
        std::printf("%10zu", size);
        for (const Column& column : columns) {
            column.select();
            const double rate =
                MedianGigabytesPerSecond(column.compute, std::span(buffer).first(size));
            std::printf(" %13.2f", rate);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    MsbCrcEngine::SelectPath(defaultPath);
    AnyGeneratorCrcEngine::SelectPath(defaultSearchPath);
    return 0;
}
