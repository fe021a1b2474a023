#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/input_parts.h"
#include "runtime/input_turns.h"
#include "runtime/opened_input.h"

// The one way a program of the support library reads an input it is named: a file, or standard
// input for "-", in chunks of one buffer that every input read on a thread shares, so that memory
// stays the same whatever the input's length; or, a large file in the system's cache, in parts on
// every core, joined in order. The bytes go to what the caller hands over; a named file whose
// length changes meanwhile fails with kChangedWhileRead, whichever way it is read.

// How reading an input ended.
struct InputReading {
    std::string error;      // empty on success, otherwise the reason the reading failed
    bool notFound = false;  // the file does not exist
};

// Small enough to stay in the CPU's second-level cache between the copy out of the page cache and
// the work over it; large enough that system calls cost nothing.
inline constexpr std::size_t kInputChunkSize = std::size_t{256} << 10;

// A file in the system's cache is read on every core from 16 MiB on, in parts of at least 8 MiB;
// below that, starting the threads costs more than they save (20 files of 1 to 32 MiB timed with
// bench/interleaved_times.py: two parts win from 16 MiB on, lose up to 8 MiB).
inline constexpr PartSizes kInputPartSizes{std::uint64_t{16} << 20, std::uint64_t{8} << 20,
                                           kInputChunkSize};

// Told how far a reading has come, for whoever shows it: begin once, with the bytes the reading
// will hand over when they are known, then advance with every count handed over (read in parts,
// the first part's count times the parts: they go at one pace).
struct ReadingProgress {
    std::function<void(std::optional<std::uint64_t> total)> begin = [](auto) {};
    std::function<void(std::uint64_t count)> advance = [](std::uint64_t) {};
};

using OrderedTake = std::function<bool(std::span<const std::uint8_t>)>;

// The file called name, or standard input for "-".
OpenedInput OpenNamedInput(const std::string& name);

// Hands the bytes of input, from offset skip on, to take in order, a piece at a time, until take
// returns false or the input ends.
InputReading ReadInOrder(OpenedInput& input, std::uint64_t skip, const OrderedTake& take,
                         const ReadingProgress& progress = {});

// The same through a buffer of the caller's, for threads that must not hold the thread's shared
// chunk.
InputReading ReadInOrder(OpenedInput& input, std::span<std::uint8_t> buffer, std::uint64_t skip,
                         const OrderedTake& take, const ReadingProgress& progress = {});

// The same for the input called name.
InputReading ReadNamedInput(const std::string& name, std::uint64_t skip, const OrderedTake& take,
                            const ReadingProgress& progress = {});

// What takes an input's bytes in order (Update), and may take them in parts instead: a part of
// its own for every part but the first (PartToJoin), each starting at a multiple of
// PartAlignment bytes, joined in order afterwards (Join).
template <class Consumer>
concept JoinableConsumer = std::copy_constructible<Consumer> &&
    requires(Consumer consumer, const Consumer& part, std::span<const std::uint8_t> bytes) {
    consumer.Update(bytes);
    { part.PartToJoin() } -> std::same_as<Consumer>;
    { part.PartAlignment() } -> std::convertible_to<std::uint64_t>;
    consumer.Join(part);
};

// Reads the span of input in parts at once into consumer, when they pay (ReadInParts): the first
// part goes straight into consumer, every other into a part of its own, on the part's own thread;
// those are joined in order afterwards. nullopt, with nothing read, where the input is best read
// in order.
template <JoinableConsumer Consumer>
std::optional<InputReading> ReadIntoParts(const OpenedInput& input, PartSizes sizes,
                                          Consumer& consumer, const ReadingProgress& progress,
                                          FileSpan span = {}) {
    // Each part makes its own consumer from this one at its first bytes: a file read in order
    // costs no copies, and an empty part none.
    const Consumer blank = consumer.PartToJoin();
    std::array<std::optional<Consumer>, kMostInputParts> parts;
    sizes.alignment = consumer.PartAlignment();
    const std::uint64_t total = BytesOfSpan(span, input.Length().value_or(0));
    bool begun = false;
    const std::optional<PartedReading> parted = ReadInParts(
        input, sizes,
        [&](FilePart part, std::span<const std::uint8_t> bytes) {
            if (part.index != 0) {
                std::optional<Consumer>& own = parts[part.index];
                if (!own) {
                    own.emplace(blank);
                }
                own->Update(bytes);
                return;
            }
            if (!std::exchange(begun, true)) {
                progress.begin(total);
            }
            progress.advance(bytes.size() * part.count);
            consumer.Update(bytes);
        },
        span);
    if (!parted) {
        return std::nullopt;
    }
    if (!begun) {
        progress.begin(total);
    }
    for (const std::optional<Consumer>& part : parts) {
        if (part) {
            consumer.Join(*part);
        }
    }
    return InputReading{parted->failureReason};
}

// Reads the span of input in turns on threads threads (runtime/input_turns.h) into consumer: each
// chunk but the first into a part of its own, on the thread that read it, joined in order. Every
// chunk but the last is whole, of a multiple of the consumer's part alignment.
template <JoinableConsumer Consumer>
InputReading ReadIntoTurns(OpenedInput& input, unsigned threads, Consumer& consumer,
                           const ReadingProgress& progress, FileSpan span = {}) {
    const Consumer blank = consumer.PartToJoin();
    const std::uint64_t alignment = consumer.PartAlignment();
    std::vector<std::optional<Consumer>> parts(std::max(threads, 1u));
    const TurnWork work{
        [&](unsigned thread, std::uint64_t sequence, std::span<const std::uint8_t> bytes) {
            if (sequence == 0) {
                consumer.Update(bytes);
                return;
            }
            parts[thread].emplace(blank);
            parts[thread]->Update(bytes);
        },
        [&](unsigned thread, std::uint64_t sequence) {
            if (sequence != 0) {
                consumer.Join(*parts[thread]);
            }
        }};
    return ReadInTurns(input, span, kInputChunkSize / alignment * alignment, threads, work,
                       progress);
}

// Hands the bytes of the span of the input called name to consumer: in parts where they pay; in
// turns where it can only be read in order and there are cores for them; else in order. Standard
// input's span counts from where it stands.
template <JoinableConsumer Consumer>
InputReading FeedNamedInput(const std::string& name, Consumer& consumer,
                            const PartSizes& sizes = kInputPartSizes,
                            const ReadingProgress& progress = {}, FileSpan span = {}) {
    OpenedInput input = OpenNamedInput(name);
    if (!input.IsOpen()) {
        return {input.FailureReason(), input.Missing()};
    }
    if (std::optional<InputReading> parted =
            ReadIntoParts(input, sizes, consumer, progress, span)) {
        return *parted;
    }
    if (const unsigned threads = TurnThreads();
        threads != 0 && (input.IsStandardInput() || !input.Length())) {
        return ReadIntoTurns(input, threads, consumer, progress, span);
    }
    std::uint64_t offset = span.start;
    return ReadInOrder(
        input, span.start,
        [&](std::span<const std::uint8_t> bytes) {
            const auto wanted = static_cast<std::size_t>(
                std::min<std::uint64_t>(bytes.size(), span.end - std::min(offset, span.end)));
            consumer.Update(bytes.first(wanted));
            offset += wanted;
            return offset < span.end;
        },
        progress);
}
