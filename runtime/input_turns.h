#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "runtime/input_parts.h"
#include "runtime/opened_input.h"

// An input that can only be read in order (standard input, a pipe) read by a few threads that
// take turns at it: the thread whose turn it is reads one whole chunk into a buffer of its own,
// then, the turn passed on, works over that chunk while the next thread reads the next one. Every
// chunk stays in the cache of the core that read it, the reads never overlap and come in the
// input's order, and the work over one chunk overlaps the reading of the next.

// What is done with the chunks of a reading in turns, numbered from 0 in the input's order:
// take is handed each chunk on the thread that read it, outside the turn, for different chunks
// at once; join is called once for every chunk taken, one at a time and in the chunks' order,
// after its take, on the same thread. thread numbers the threads from 0 (the caller's) to one
// less than their count, so that each keeps what its chunk gave apart.
struct TurnWork {
    std::function<void(unsigned thread, std::uint64_t sequence, std::span<const std::uint8_t>)>
        take;
    std::function<void(unsigned thread, std::uint64_t sequence)> join;
};

// Reads the span of input (from where it stands) in chunks of chunkSize bytes, every one whole
// but the last, on threads threads (fewer where the system has no more to give; none but the
// caller's for an input that ends within its first chunk). Progress is told as the reading in
// order tells it. A failure of the system stops the reading with its reason once the chunks
// before it are joined; an exception from the work reaches the caller once every thread stopped.
struct InputReading;     // runtime/input_reading.h
struct ReadingProgress;  // runtime/input_reading.h
InputReading ReadInTurns(OpenedInput& input, FileSpan span, std::size_t chunkSize, unsigned threads,
                         const TurnWork& work, const ReadingProgress& progress);

// How many threads read an input in turns on the processors this process may use: 0 on two or
// fewer, where the reading in order is as fast.
unsigned TurnThreads();
