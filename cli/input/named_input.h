#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "cli/input/checksummer.h"
#include "formats/trailer_split.h"
#include "runtime/input_parts.h"

// The one way quilmar-crc reads what it is named: a file, or standard input for "-", in chunks
// of one buffer that every input of the run shares (one per thread), so that memory stays the
// same whatever the input's length.

// How reading an input ended.
struct InputReading {
    std::string error;      // empty on success, otherwise the reason the reading failed
    bool notFound = false;  // the file does not exist
};

// Hands the bytes of the input called name, from offset skip on, to take in order, a piece at a
// time, until take returns false or the input ends. A named file whose length changes meanwhile
// fails with "the file changed while it was read".
InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take);

// Hands every byte of the input to take.
InputReading ReadInput(const std::string& name,
                       const std::function<void(std::span<const std::uint8_t>)>& take);

// Small enough to stay in the CPU's second-level cache between the copy out of the page cache and
// the checksum over it; large enough that system calls cost nothing.
inline constexpr std::size_t kInputChunkSize = std::size_t{256} << 10;

// A file in the system's cache is read on every core from 16 MiB on, in parts of at least 8 MiB;
// below that, starting the threads costs more than they save (20 files of 1 to 32 MiB timed with
// bench/interleaved_times.py: two parts win from 16 MiB on, lose up to 8 MiB).
inline constexpr PartSizes kInputPartSizes{std::uint64_t{16} << 20, std::uint64_t{8} << 20,
                                           kInputChunkSize};

// Feeds every byte of the input called name to checksummer. A large file in the system's cache
// is read in parts at once, whose checksums are joined (runtime/input_parts.h); a named file that
// shrinks or grows meanwhile fails with "the file changed while it was read", whichever way it is
// read.
InputReading FeedInput(const std::string& name, Checksummer& checksummer,
                       const PartSizes& sizes = kInputPartSizes);

// The same for an image whose last 4 bytes hold its checksum: they are split off the end.
InputReading FeedInput(const std::string& name, TrailerSplit& split,
                       const PartSizes& sizes = kInputPartSizes);
