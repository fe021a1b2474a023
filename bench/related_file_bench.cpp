// Times the related checksums of a file against its plain checksum, side by side in one run:
// each round reads the whole file once for each, in the same 256 KiB chunks, and the medians
// of the rounds are compared. Meant for a file in the page cache, so that the checksum code,
// not the disk, sets the pace.
//   related_file_bench FILE [ROUNDS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <span>
#include <vector>

#include "core/crc32.h"
#include "core/crc_engine.h"
#include "core/related_checksums.h"

namespace {

// Runs consume over every chunk of the file; false when the file cannot be read.
template <typename Consume>
bool ReadFile(const char* path, std::vector<std::uint8_t>& chunk, Consume consume) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return false;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
        consume(std::span<const std::uint8_t>(chunk).first(got));
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

struct Timing {
    double wall = 0;  // seconds on the clock
    double cpu = 0;  // seconds of this process's processor time, which a busy machine disturbs less
};

template <typename Run>
Timing Time(Run run) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    run();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC};
}

Timing Median(std::vector<Timing> timings) {
    const auto middle = [&timings](auto member) {
        std::sort(timings.begin(), timings.end(),
                  [member](const Timing& a, const Timing& b) { return a.*member < b.*member; });
        return timings[timings.size() / 2].*member;
    };
    return {middle(&Timing::wall), middle(&Timing::cpu)};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const char* path = argv[1];
    const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;
    std::vector<std::uint8_t> chunk(std::size_t{256} << 10);
    std::vector<Timing> plainTimes, relatedTimes;
    std::uint32_t plain = kCrcStart;
    RelatedChecksums related;
    bool readable = true;
    for (int round = 0; round < rounds && readable; ++round) {
        plainTimes.push_back(Time([&] {
            plain = kCrcStart;
            readable =
                ReadFile(path, chunk, [&](auto bytes) { plain = MsbCrcUpdate(plain, bytes); });
        }));
        relatedTimes.push_back(Time([&] {
            RelatedChecksummer checksummer;
            readable =
                readable && ReadFile(path, chunk, [&](auto bytes) { checksummer.Update(bytes); });
            related = checksummer.Finish();
        }));
    }
    if (!readable) {
        std::perror(path);
        return 1;
    }
    if (related.Of(RelatedModel::kMpeg2) != plain) {
        std::fprintf(stderr, "the two runs disagree: %X and %X\n", static_cast<unsigned>(plain),
                     static_cast<unsigned>(related.Of(RelatedModel::kMpeg2)));
        return 1;
    }
    for (const RelatedModel model : kRelatedModels) {
        std::printf("%08X  %.*s\n", static_cast<unsigned>(related.Of(model)),
                    static_cast<int>(RelatedModelName(model).size()),
                    RelatedModelName(model).data());
    }
    const double gigabytes = static_cast<double>(related.length) / 1e9;
    const Timing plainTime = Median(plainTimes), relatedTime = Median(relatedTimes);
    std::printf("\n%d rounds over %.2f GB, medians (wall clock and processor time):\n", rounds,
                gigabytes);
    std::printf("| %-22s | %8s | %6s | %8s | %6s |\n", "", "wall s", "GB/s", "cpu s", "GB/s");
    std::printf("|------------------------|---------:|-------:|---------:|-------:|\n");
    const auto row = [gigabytes](const char* name, const Timing& t) {
        std::printf("| %-22s | %8.3f | %6.2f | %8.3f | %6.2f |\n", name, t.wall, gigabytes / t.wall,
                    t.cpu, gigabytes / t.cpu);
    };
    row("plain checksum", plainTime);
    row("all related checksums", relatedTime);
    std::printf("\nrelated / plain: %.2fx wall clock, %.2fx processor time (target: 2x at most)\n",
                relatedTime.wall / plainTime.wall, relatedTime.cpu / plainTime.cpu);
    return 0;
}
