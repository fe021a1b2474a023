#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The one way quilmar-crc reads what it is named: a file, or standard input for "-", in chunks
// of one buffer that every input of the run shares (one per thread), so that memory stays the
// same whatever the input's length.

// How reading an input ended.
struct InputReading {
    std::string error;      // empty on success, otherwise the reason the reading failed
    bool notFound = false;  // the file does not exist
};

// Hands the bytes of the input called name, from offset skip on, to take in order, a piece at a
// time, until take returns false or the input ends.
InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take);

// Hands every byte of the input to take.
InputReading ReadInput(const std::string& name,
                       const std::function<void(std::span<const std::uint8_t>)>& take);

// How ReadInputInParts divided the input.
struct PartedReading {
    InputReading reading;
    std::vector<std::uint64_t> lengths;  // of each part, in the input's order
};

// The most parts ReadInputInParts cuts an input into.
inline constexpr std::size_t kMostInputParts = 32;

// Hands every byte of the input to take(part, bytes). A large regular file in the system's cache
// is cut into as many contiguous parts as there are cores, each read on its own thread at the
// same time; any other input is part 0 alone. A file that shrinks while its parts are read fails
// with "the file changed while it was read". The bytes of one part come in order, on one thread;
// take is called for different parts at once.
PartedReading ReadInputInParts(
    const std::string& name,
    const std::function<void(std::size_t part, std::span<const std::uint8_t>)>& take);
