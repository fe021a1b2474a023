#pragma once

#include <boost/crc.hpp>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

// Boost.CRC, written independently of ours, as the oracle of the checksum tests.

using BoostMpeg2 = boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0, false, false>;

template <typename Crc>
std::uint32_t Oracle(std::span<const std::uint8_t> bytes) {
    Crc crc;
    crc.process_bytes(bytes.data(), bytes.size());
    return crc.checksum();
}

// Calls check with random messages of every length up to 300 bytes, then of each of longer,
// drawn from seed; stops at the first fatal failure, and traces each message's length.
void ForEachRandomMessage(unsigned seed, std::initializer_list<std::size_t> longer,
                          const std::function<void(const std::vector<std::uint8_t>&)>& check);
