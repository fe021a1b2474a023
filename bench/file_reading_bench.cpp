// The ways quilmar-crc can read a regular file, timed side by side over files of several sizes
// in the page cache: copied out in 256 KiB chunks, seen in place through mapped windows, and
// through mapped windows in two parts on two threads. Each way opens the file, checksums every
// byte and closes it, as the program does for each named file; the figures are medians of
// interleaved rounds. Where each way wins sets the program's thresholds (cli/named_input.cpp).
//   file_reading_bench FOLDER [ROUNDS [WINDOW_MIB [SIZE_MIB]]]
// WINDOW_MIB: the bytes mapped at once (32 by default; two threads map half of it each);
// SIZE_MIB: one file size instead of the whole series.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/crc32.h"
#include "core/crc_combine.h"
#include "core/crc_engine.h"
#include "runtime/console_text.h"
#include "runtime/file_streams.h"
#include "runtime/file_windows.h"

namespace {

constexpr std::size_t kChunkSize = std::size_t{256} << 10;
std::uint64_t mappedAtOnce = std::uint64_t{32} << 20;

std::vector<std::uint8_t> chunk(kChunkSize);

std::uint32_t Copied(std::FILE* stream) {
    std::uint32_t crc = kCrcStart;
    ReadToEnd(stream, 0, chunk, [&](std::span<const std::uint8_t> bytes) {
        crc = MsbCrcUpdate(crc, bytes);
        return true;
    });
    return crc;
}

std::uint32_t MappedRange(std::FILE* stream, std::uint32_t crc, std::uint64_t from,
                          std::uint64_t to, std::uint64_t window) {
    for (std::uint64_t offset = from; offset < to; offset += window) {
        const std::uint64_t length = std::min(window, to - offset);
        ReadFileAhead(stream, offset + length, std::min(window, to - offset - length));
        VisitFileWindow(stream, offset, length, [&](std::span<const std::uint8_t> bytes) {
            crc = MsbCrcUpdate(crc, bytes);
        });
    }
    return crc;
}

std::uint32_t Mapped(std::FILE* stream) {
    return MappedRange(stream, kCrcStart, 0, *RegularFileLength(stream), mappedAtOnce);
}

std::uint32_t MappedOnTwoThreads(std::FILE* stream) {
    const std::uint64_t length = *RegularFileLength(stream);
    std::uint32_t second = 0;
    std::thread other(
        [&] { second = MappedRange(stream, 0, length / 2, length, mappedAtOnce / 2); });
    const std::uint32_t first = MappedRange(stream, kCrcStart, 0, length / 2, mappedAtOnce / 2);
    other.join();
    return MsbCrcCombine(first, second, length - length / 2);
}

using Way = std::uint32_t (*)(std::FILE*);

// Seconds for reading the file count times the given way.
double Time(const std::string& path, int count, Way way, std::uint32_t& crc) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i) {
        const FileForReading opened = OpenForReading(path);
        crc = way(opened.stream);
        std::fclose(opened.stream);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: file_reading_bench FOLDER [ROUNDS [WINDOW_MIB [SIZE_MIB]]]\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::stoi(argv[2]) : 7;
    if (argc > 3) {
        mappedAtOnce = std::stoull(argv[3]) << 20;
    }
    std::vector<std::uint64_t> sizes = {
        std::uint64_t{64} << 10, std::uint64_t{1} << 20,  std::uint64_t{2} << 20,
        std::uint64_t{4} << 20,  std::uint64_t{8} << 20,  std::uint64_t{16} << 20,
        std::uint64_t{32} << 20, std::uint64_t{64} << 20, std::uint64_t{256} << 20};
    if (argc > 4) {
        sizes = {std::stoull(argv[4]) << 20};
    }
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"copied", Copied}, {"mapped", Mapped}, {"mapped, 2 threads", MappedOnTwoThreads}};
    std::printf("%10s  %22s  %22s  %22s   (microseconds per file, median of %d)\n", "size",
                ways[0].name, ways[1].name, ways[2].name, rounds);
    for (const std::uint64_t size : sizes) {
        const std::string path = std::string(argv[1]) + "/reading-" + std::to_string(size);
        {
            std::vector<char> bytes(size);
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                bytes[i] = static_cast<char>(i * 2654435761u >> 13);
            }
            std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
        }
        // About 256 MiB per measurement, however small the file.
        const int count = static_cast<int>(std::max<std::uint64_t>(1, (256 << 20) / size));
        std::vector<std::vector<double>> times(std::size(ways));
        std::uint32_t crcs[std::size(ways)] = {};
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t w = 0; w < std::size(ways); ++w) {
                times[w].push_back(Time(path, count, ways[w].way, crcs[w]));
            }
        }
        std::printf("%7llu KiB", static_cast<unsigned long long>(size >> 10));
        for (std::size_t w = 0; w < std::size(ways); ++w) {
            std::sort(times[w].begin(), times[w].end());
            std::printf("  %22.1f", times[w][times[w].size() / 2] / count * 1e6);
        }
        std::printf("%s\n", crcs[0] == crcs[1] && crcs[1] == crcs[2] ? "" : "  checksums differ!");
        std::remove(path.c_str());
    }
}
