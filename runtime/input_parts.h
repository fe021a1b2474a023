#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "runtime/opened_input.h"

// A large regular file in the system's cache read on every core: cut into contiguous parts, each
// read on a thread of its own, all at once.

// What a reading in parts reports when the file ends before the bytes it was to read.
inline constexpr const char* kChangedWhileRead = "the file changed while it was read";

inline constexpr std::size_t kMostInputParts = 32;

// When a file is worth its threads, and how it is read.
struct PartSizes {
    std::uint64_t from = 0;      // no parts for a shorter file
    std::uint64_t smallest = 0;  // no part shorter than this
    std::size_t piece = 0;       // the bytes of one part come at most this many at a time
    unsigned cores = 0;          // no more parts than this; 0: CoresForThreads()
    std::uint64_t alignment =
        1;  // every part starts this many bytes, or a multiple, after the first
};

// Which part some bytes belong to, of how many.
struct FilePart {
    std::size_t index = 0;
    std::size_t count = 1;
};

// The bytes of a file from offset start up to offset end, or up to its end when it is shorter.
struct FileSpan {
    std::uint64_t start = 0;
    std::uint64_t end = std::numeric_limits<std::uint64_t>::max();
};

// How many bytes of a file of length bytes the span holds.
inline std::uint64_t BytesOfSpan(FileSpan span, std::uint64_t length) {
    const std::uint64_t end = std::min(span.end, length);
    return end - std::min(span.start, end);
}

struct PartedReading {
    std::string failureReason;           // of the first part that failed, in the file's order
    std::vector<std::uint64_t> lengths;  // of each part, in the file's order
};

// Whether all of the span of input is in the system's cache, asked without bringing any of it in;
// false where the system cannot tell cheaply (Windows).
bool InSystemCache(const OpenedInput& input, FileSpan span);

using PartTake = std::function<void(FilePart part, std::span<const std::uint8_t> bytes)>;

// Reads the span of input in parts at once, when it is a named regular file whose span holds at
// least sizes.from bytes, all of them in the system's cache, and there are cores for two parts or
// more: reading a cached file costs copying alone, which cores share, where a file that must come
// from its disk is best read in one stream, in order. nullopt, with nothing read, for any other
// input, and always where the system cannot tell cheaply what its cache holds (Windows).
//
// The bytes of one part come to take in order, on one thread, part 0 on the caller's; take is
// called for different parts at once. The file's length is taken as it is at the start: a file
// that ends early, or whose length at the end is another, fails with kChangedWhileRead.
// A failure or an exception in one part stops the others at their next piece; an exception from
// take reaches the caller once every part has stopped.
std::optional<PartedReading> ReadInParts(const OpenedInput& input, const PartSizes& sizes,
                                         const PartTake& take, FileSpan span = {});
