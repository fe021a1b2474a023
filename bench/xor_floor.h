#pragma once

#include <cstddef>
#include <cstdint>

// One round of the reduction: four 32-byte words.
inline constexpr std::size_t kXorRoundBytes = 128;

// The exclusive-or of all 32-byte words of data, folded to 64 bits: the least work that still
// reads every byte, so its time is what the memory alone costs. length is a multiple of
// kXorRoundBytes. Needs AVX2.
std::uint64_t XorReduceAvx2(const std::uint8_t* data, std::size_t length);
