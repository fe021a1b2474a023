#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

// The one way quilmar-crc reads what it is named: a file, or standard input for "-", in large
// chunks, so that memory stays the same whatever the input's length.

// How reading an input ended.
struct InputReading {
    std::string error;      // empty on success, otherwise the reason the reading failed
    bool notFound = false;  // the file does not exist
};

// Hands the bytes of the input called name, from offset skip on, to take in chunks until take
// returns false or the input ends.
InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take);

// Hands every byte of the input to take.
InputReading ReadInput(const std::string& name,
                       const std::function<void(std::span<const std::uint8_t>)>& take);
