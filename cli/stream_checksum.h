#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The checksum of everything that can be read from a stream, read in large chunks so that
// memory stays the same whatever the stream's length.
struct StreamChecksum {
    std::uint32_t crc = 0;
    std::string error;      // empty on success, otherwise the reason the reading failed
    bool notFound = false;  // the file does not exist
};

StreamChecksum ChecksumOfStream(std::FILE* stream);

// The checksum of the file called name (cli/open_file.h), "-" meaning standard input.
StreamChecksum ChecksumOfFile(const std::string& name);
