// The floor under every reading in parts: the file read as quilmar-crc reads a large cached file
// (its parts, its piece size, its page-aligned buffers, one thread a part), every byte touched and
// nothing else done. Prints the XOR of the file's 64-bit words, so that no touch is left out.
//   parted_floor FILE
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "runtime/input_parts.h"
#include "runtime/input_reading.h"
#include "runtime/opened_input.h"

namespace {

std::uint64_t XorOfWords(std::span<const std::uint8_t> bytes) {
    std::uint64_t folded = 0;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        folded ^= word;
    }
    for (; at < bytes.size(); ++at) {
        folded ^= bytes[at];
    }
    return folded;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: parted_floor FILE\n");
        return 2;
    }
    const OpenedInput input(argv[1]);
    if (!input.IsOpen()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], input.FailureReason().c_str());
        return 1;
    }
    // Each part's own word, apart from the others' so that the parts share no cache line.
    struct alignas(64) Folded {
        std::uint64_t value = 0;
    };
    std::array<Folded, kMostInputParts> folded{};
    const std::optional<PartedReading> reading = ReadInParts(
        input, kInputPartSizes, [&](FilePart part, std::span<const std::uint8_t> bytes) {
            folded[part.index].value ^= XorOfWords(bytes);
        });
    if (!reading) {
        std::fprintf(stderr, "%s: not a large file in the system's cache\n", argv[1]);
        return 1;
    }
    if (!reading->failureReason.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], reading->failureReason.c_str());
        return 1;
    }
    std::uint64_t all = 0;
    for (const Folded& part : folded) {
        all ^= part.value;
    }
    std::printf("%zu parts, XOR %016llx\n", reading->lengths.size(),
                static_cast<unsigned long long>(all));
    return 0;
}
