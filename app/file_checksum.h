#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/related_checksums.h"
#include "runtime/files.h"

struct FileChecksum {
    std::uint32_t crc = 0;
    std::string failureReason;  // empty when the whole file was read, else why not
    bool stopped = false;       // the user stopped it before the end: no checksum
};

// The checksum of the whole open file from its first byte, bit-identical to CrcOverBytes over
// its content. The file is streamed in chunks, so memory stays the same whatever its size, and
// sizes of 2 GiB and more count in full. Rebuilds crcTable first, as every computation does.
// The reading runs off the UI thread, which keeps the window alive: when it takes longer than a
// moment, showProgress gets the whole percent done a few times a second, and a click on
// cancelUnit stops it.
FileChecksum ChecksumOfFile(FileNumber file, std::string_view cancelUnit,
                            void (*showProgress)(std::int32_t percent));

struct FileRelatedChecksums {
    RelatedChecksums sums;
    std::string failureReason;  // empty when the whole file was read, else why not
    bool stopped = false;       // the user stopped it before the end: no checksums
};

// The checksums related to the file's CRC-32/MPEG-2, in one pass over the whole open file, read
// exactly as ChecksumOfFile reads it: streamed, off the UI thread, with progress and cancel.
FileRelatedChecksums RelatedChecksumsOfFile(FileNumber file, std::string_view cancelUnit,
                                            void (*showProgress)(std::int32_t percent));
