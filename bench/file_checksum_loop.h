#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

// Runs update over a whole file in 256 KiB chunks and prints the checksum as quilmar-crc
// does, for timing other checksum code on the same file in the same way. Returns the exit
// status.
template <typename Update>
int ChecksumFile(int argc, char** argv, std::uint32_t start, Update update) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    std::FILE* file = std::fopen(argv[1], "rb");
    if (file == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    std::setvbuf(file, nullptr, _IONBF, 0);
    std::vector<std::uint8_t> chunk(std::size_t{256} << 10);
    std::uint32_t crc = start;
    for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file)) > 0;) {
        crc = update(crc, std::span<const std::uint8_t>(chunk).first(got));
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        std::perror(argv[1]);
        return 1;
    }
    std::printf("%X\n", static_cast<unsigned>(crc));
    return 0;
}
