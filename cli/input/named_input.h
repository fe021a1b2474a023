#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "cli/input/checksummer.h"
#include "core/crc_sample_scan.h"
#include "formats/trailer_split.h"
#include "runtime/input_reading.h"
#include "runtime/read_ahead.h"

// The inputs quilmar-crc is named, read through the support library's reader
// (runtime/input_reading.h), with the progress line on a terminal while they are read.

// Hands the bytes of the input called name, from offset skip on, to take in order, a piece at a
// time, until take returns false or the input ends. A named file whose length changes meanwhile
// fails with "the file changed while it was read".
InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take);

// What takes the bytes read ahead: slot is the one that prepare was handed with them, nullopt
// for bytes read in order, which nothing prepared.
using PreparedTake =
    std::function<bool(std::optional<std::size_t> slot, std::span<const std::uint8_t> bytes)>;

// Hands the bytes of the input called name to take in order, until take returns false or the
// input ends, read ahead on the other cores where a large file in the system's cache lets it
// (runtime/read_ahead.h), each chunk then prepared on the thread that read it; otherwise read in
// order. A named file whose length changes meanwhile fails with "the file changed while it was
// read".
InputReading ReadInputAhead(const std::string& name, const AheadPrepare& prepare,
                            const PreparedTake& take, const AheadSizes& sizes = kInputAheadSizes);

// Hands every byte of the input to take.
InputReading ReadInput(const std::string& name,
                       const std::function<void(std::span<const std::uint8_t>)>& take);

// Feeds every byte of the input called name to checksummer. A large file in the system's cache
// is read in parts at once, whose checksums are joined (runtime/input_parts.h); a named file that
// shrinks or grows meanwhile fails with "the file changed while it was read", whichever way it is
// read.
InputReading FeedInput(const std::string& name, Checksummer& checksummer,
                       const PartSizes& sizes = kInputPartSizes);

// The same for the bytes of the file's span alone; for standard input, counted from where it
// stands.
InputReading FeedInputSpan(const std::string& name, FileSpan span, Checksummer& checksummer,
                           const PartSizes& sizes = kInputPartSizes);

// The same for an image whose last 4 bytes hold its checksum: they are split off the end.
InputReading FeedInput(const std::string& name, TrailerSplit& split,
                       const PartSizes& sizes = kInputPartSizes);

// Feeds every byte of the sample called name to scan, a new one. A large file in the system's
// cache is read in parts at once, each into a scan of its own for the file's length, joined in
// order into scan; any other input goes in order to inOrder, which hands its bytes on to scan in
// its own way.
InputReading FeedSample(const std::string& name, CrcSampleScan& scan, const PartSizes& sizes,
                        const std::function<void(std::span<const std::uint8_t>)>& inOrder);

// Whether name is a regular file, looked at before it is opened: opening a FIFO or a device may
// wait for a writer or act on the device, which must happen only when its reading is due.
bool IsRegularFile(const std::string& name);
