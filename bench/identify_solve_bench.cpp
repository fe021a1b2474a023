// The solver for any CRC-32 beside the catalogue search, on one core: four samples of up to
// 4 KiB (and of up to 1 KiB) of a polynomial outside the catalogue, and three of about 64 MiB of a
// catalogue polynomial with a start of its own, streamed through the scan in 256 KiB pieces. Prints
// the medians of the searches, the scan's time and the process's peak memory.
//   build/native/bench/identify_solve_bench [RUNS]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/byte_order.h"
#include "core/crc_identify.h"
#include "core/crc_models.h"
#include "core/crc_shift_register.h"
#include "core/crc_solve.h"
#include "core/reflected_crc.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

template <class Work>
double MedianSeconds(int runs, Work work) {
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        work();
        times.push_back(Seconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Random data of length bytes with the model's CRC big-endian after it, handed to the scan in
// pieces as a file's reading would hand them; the CRC comes from the engine, the model's
// register run over the pieces as they are made.
CrcSampleScan StreamedSample(const CrcParameters& model, std::uint64_t length, unsigned seed) {
    const CrcShiftRegister reg(model.polynomial, model.refin);
    std::mt19937 random(seed);
    std::vector<std::uint8_t> piece(256 << 10);
    CrcSampleScan scan;
    std::uint32_t crc = reg.StartRegister(model.init);
    for (std::uint64_t left = length; left != 0;) {
        const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
        std::generate_n(piece.begin(), taken, [&] { return static_cast<std::uint8_t>(random()); });
        const std::span<const std::uint8_t> bytes(piece.data(), taken);
        crc = reg.Update(crc, bytes);
        scan.Update(bytes);
        left -= taken;
    }
    // The register of a reflected model holds its output reflected already.
    const bool reflect = model.refin != model.refout;
    const std::uint32_t value = (reflect ? ReverseBits32(crc) : crc) ^ model.xorout;
    std::uint8_t stored[4];
    StoreBigEndian32(value, stored);
    scan.Update(stored);
    return scan;
}

bool Solved(const CrcSolution& solution, const CrcParameters& model) {
    return std::any_of(solution.fits.begin(), solution.fits.end(),
                       [&](const SolvedFit& fit) { return fit.model == model; });
}

void Report(const char* name, const std::vector<CrcSampleScan>& samples, const CrcParameters& model,
            int runs) {
    CrcIdentification found;
    CrcSolution solved;
    const double catalogue = MedianSeconds(runs, [&] { found = IdentifyCrc(samples); });
    const double solver = MedianSeconds(runs, [&] { solved = SolveCrc(samples, found); });
    std::printf("%-34s catalogue %8.2f ms   solver %8.2f ms   solved: %s\n", name, catalogue * 1e3,
                solver * 1e3, Solved(solved, model) ? "yes" : "NO");
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    std::printf("medians of %d runs, one core\n", runs);

    const CrcParameters own{0x741B8CD7, 0x12345678, false, false, 0};
    for (const std::uint64_t size : {4096u, 1024u}) {
        std::vector<CrcSampleScan> small;
        for (const std::uint64_t length : {size - 4, size - 4, size - 4, size - 100}) {
            small.push_back(StreamedSample(own, length, static_cast<unsigned>(small.size()) + 1));
        }
        const std::string name = "4 x " + std::to_string(size) + " B, polynomial 0x741B8CD7";
        Report(name.c_str(), small, own, runs);
    }

    const CrcParameters start{0x04C11DB7, 0x12345678, true, true, 0};
    std::vector<CrcSampleScan> large;
    const auto scanStart = Clock::now();
    for (const std::uint64_t length : {64u << 20, (64u << 20) + 1000, (64u << 20) + 2001}) {
        large.push_back(StreamedSample(start, length, static_cast<unsigned>(length)));
    }
    const double scan = Seconds(Clock::now() - scanStart);
    Report("3 x 64 MiB, 0x04C11DB7 start 12345678", large, start, runs);
    std::printf("the 64 MiB samples' making and scan: %.2f s; peak memory %ld KiB\n", scan,
                PeakMemoryKiB());
    return 0;
}
