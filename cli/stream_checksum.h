#pragma once

#include <cstdint>
#include <string>

#include "core/related_checksums.h"

// Checksums of everything that can be read from a file or standard input, read in large chunks so
// that memory stays the same whatever the stream's length.
struct StreamChecksum {
    std::uint32_t crc = 0;
    std::string error;      // empty on success, otherwise the reason the reading failed
    bool notFound = false;  // the file does not exist
};

// The checksum of the file called name (runtime/console_text.h), "-" meaning standard input.
StreamChecksum ChecksumOfFile(const std::string& name);

// The same with every related checksum, still in one pass over the file.
struct StreamRelatedChecksums {
    RelatedChecksums sums;
    std::string error;
    bool notFound = false;
};

StreamRelatedChecksums RelatedChecksumsOfFile(const std::string& name);
