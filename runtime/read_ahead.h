#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "runtime/opened_input.h"

// A large regular file in the system's cache read ahead of work that must take its bytes in
// order on one thread, as the analysis of a transport stream does: threads on the other cores
// copy the next chunks out of the cache while the caller's thread works through the one before,
// so that the work itself is all the caller's thread does.

struct AheadSizes {
    std::uint64_t from = 0;  // no threads for a shorter file
    std::size_t chunk = 0;   // the bytes handed over at a time
    std::size_t ahead = 0;   // the chunks held at most, taken or being read: the memory used
    unsigned threads = 0;    // that read, at most one for each core but the caller's
    unsigned cores = 0;      // 0: those the process may run on
};

// Chunks of 1 MiB, 8 of them held, read by 4 threads: a handed-over chunk costs the taking
// thread a wait on a lock and its bytes' trip from another core's cache, which smaller chunks
// pay more often and more threads or chunks ahead push further out (bench/ts.sh: 128 KiB
// chunks 2.7 times as long on a broadcast-like stream, 512 KiB 1.6 times; 8 or 12 threads
// 1.1 to 1.2 times).
inline constexpr AheadSizes kInputAheadSizes{std::uint64_t{16} << 20, std::size_t{1} << 20, 8, 4,
                                             0};

// Work on a chunk's bytes on the thread that read them, before they are taken: slot says which of
// the sizes.ahead chunks held at once it is, so that what the work finds is kept by slot and
// taken with the chunk.
using AheadPrepare = std::function<void(std::size_t slot, std::span<const std::uint8_t> bytes)>;
using AheadTake = std::function<bool(std::size_t slot, std::span<const std::uint8_t> bytes)>;

// Hands the bytes of input to take in order, a chunk at a time, each after prepare on the thread
// that read it, until take returns false or the input ends, when it is a named regular file of at
// least sizes.from bytes, all of them in the system's cache, and the machine has more than two
// cores: with two, a thread that reads ahead takes the core the work needs. Returns "" or why the
// reading failed; a file whose length changes meanwhile fails with kChangedWhileRead
// (runtime/input_parts.h). nullopt, with nothing read, for any other input, and always where the
// system cannot tell cheaply what its cache holds (Windows). What prepare throws reaches the caller
// when its chunk's turn comes.
std::optional<std::string> ReadAhead(const OpenedInput& input, const AheadSizes& sizes,
                                     const AheadPrepare& prepare, const AheadTake& take);
