// The checksum of a file with Boost.CRC's crc_optimal, for the side-by-side timing.
#include <boost/crc.hpp>

#include "bench/file_checksum_loop.h"

int main(int argc, char** argv) {
    boost::crc_optimal<32, 0x04C11DB7, 0xFFFFFFFF, 0, false, false> crc;
    return ChecksumFile(argc, argv, 0, [&crc](std::uint32_t, std::span<const std::uint8_t> bytes) {
        crc.process_bytes(bytes.data(), bytes.size());
        return crc.checksum();
    });
}
