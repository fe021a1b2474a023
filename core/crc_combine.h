#pragma once

#include <cstdint>

// Joins the checksums of consecutive parts of a message computed apart (on several cores, say)
// into the checksum of the whole, in time logarithmic in the parts' lengths.

// The register after first's bytes and then length more bytes, given first (the register after
// the first part, from whatever start) and second, the register over those length bytes from a
// zero register. The update is linear: the first register moves on by x^(8 * length) mod P.
std::uint32_t MsbCrcCombine(std::uint32_t first, std::uint32_t second, std::uint64_t length);

// The same for the reflected register of the same generator: a reflected register is the most
// significant bit first one with its bits reversed, so it moves on by the same power of x.
std::uint32_t ReflectedCrcCombine(std::uint32_t first, std::uint32_t second, std::uint64_t length);
