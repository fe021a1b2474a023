#pragma once

#include <cstdint>
#include <string>

#include "runtime/files.h"

struct FileChecksum {
    std::uint32_t crc = 0;
    std::string failureReason;  // empty when the whole file was read, else why not
};

// The checksum of the whole open file from its first byte, bit-identical to CrcOverBytes over
// its content. The file is streamed in chunks, so memory stays the same whatever its size, and
// sizes of 2 GiB and more count in full. Rebuilds crcTable first, as every computation does.
FileChecksum ChecksumOfFile(FileNumber file);
