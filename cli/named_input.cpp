#include "cli/named_input.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "cli/progress_line.h"
#include "runtime/console_text.h"
#include "runtime/file_ranges.h"
#include "runtime/file_streams.h"

namespace {

// Small enough to stay in the CPU's second-level cache between the copy out of the page
// cache and the checksum over it; large enough that system calls cost nothing.
constexpr std::size_t kChunkSize = std::size_t{256} << 10;

// A file in the system's cache is read on every core from this length on, in parts of at least
// kSmallestPart; below it, starting the threads costs more than they save (20 files of 1 to 32
// MiB timed with bench/interleaved_times.py: two parts win from 16 MiB on, lose up to 8 MiB).
constexpr std::uint64_t kPartedFrom = std::uint64_t{16} << 20;
constexpr std::uint64_t kSmallestPart = std::uint64_t{8} << 20;

// The chunk that the inputs of a run share, allocated at the first and never cleared: reading a
// thousand small files costs no allocation. A reading that starts while another holds the chunk
// (only a take that reads again would) gets a chunk of its own, and so does each thread.
class SharedChunk {
  public:
    SharedChunk() : held_(std::move(Spare())) {
        if (!held_) {
            held_.reset(new std::uint8_t[kChunkSize]);
        }
    }
    SharedChunk(const SharedChunk&) = delete;
    SharedChunk& operator=(const SharedChunk&) = delete;
    ~SharedChunk() { Spare() = std::move(held_); }

    std::span<std::uint8_t> Bytes() const { return {held_.get(), kChunkSize}; }

  private:
    static std::unique_ptr<std::uint8_t[]>& Spare() {
        thread_local std::unique_ptr<std::uint8_t[]> spare;
        return spare;
    }

    std::unique_ptr<std::uint8_t[]> held_;
};

// The input called name, open to read: standard input is only ever read in order, from where it
// stands.
class OpenedInput {
  public:
    explicit OpenedInput(const std::string& name) {
        if (name == "-") {
            SetStdinBinary();
            stream_ = stdin;
            return;
        }
        const FileForReading opened = OpenForReading(name);
        stream_ = opened.stream;
        failure_ = {opened.failureReason, opened.missing};
    }
    OpenedInput(const OpenedInput&) = delete;
    OpenedInput& operator=(const OpenedInput&) = delete;
    ~OpenedInput() {
        if (stream_ != nullptr && stream_ != stdin) {
            std::fclose(stream_);
        }
    }

    std::FILE* Stream() const { return stream_; }
    const InputReading& Failure() const { return failure_; }

    // The number of parts to read the input in at once: one per core for a large file in the
    // system's cache, each part large enough to be worth its thread; else 1.
    std::size_t Parts(std::optional<std::uint64_t> length) const {
        if (stream_ == stdin || !length || *length < kPartedFrom) {
            return 1;
        }
        const std::uint64_t cores = std::max(1u, std::thread::hardware_concurrency());
        const auto parts = static_cast<std::size_t>(std::clamp<std::uint64_t>(
            std::min(cores, *length / kSmallestPart), 1, kMostInputParts));
        return parts > 1 && FileCached(stream_, *length) ? parts : 1;
    }

  private:
    std::FILE* stream_ = nullptr;
    InputReading failure_;
};

InputReading ReadOpened(const OpenedInput& input, std::uint64_t skip,
                        const std::function<bool(std::span<const std::uint8_t>)>& take) {
    const SharedChunk chunk;
    const std::optional<std::uint64_t> length = RegularFileLength(input.Stream());
    ProgressLine progress(length ? std::optional(*length - std::min(*length, skip)) : std::nullopt);
    return {
        ReadToEnd(input.Stream(), skip, chunk.Bytes(), [&](std::span<const std::uint8_t> bytes) {
            progress.Advance(bytes.size());
            return take(bytes);
        })};
}

// Reads the file behind input in parts at once, part 0 on this thread, every other on a thread
// of its own; the reason of the first part that failed, else "".
std::string ReadInParts(
    const OpenedInput& input, std::uint64_t length, std::size_t parts,
    const std::function<void(std::size_t part, std::span<const std::uint8_t>)>& take) {
    std::vector<std::string> failures(parts);
    // The parts go at one pace: the first one's progress stands for all of them.
    ProgressLine progress(length);
    const auto readPart = [&](std::size_t part) {
        const SharedChunk chunk;
        const std::uint64_t from = length * part / parts;
        const std::uint64_t to = length * (part + 1) / parts;
        failures[part] = ReadFileRange(input.Stream(), from, to - from, chunk.Bytes(),
                                       [&](std::span<const std::uint8_t> bytes) {
                                           if (part == 0) {
                                               progress.Advance(bytes.size() * parts);
                                           }
                                           take(part, bytes);
                                       });
    };
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < parts; ++part) {
        // Without a thread to spare, the part is read here, in its turn.
        try {
            threads.emplace_back(readPart, part);
        } catch (const std::system_error&) {
            readPart(part);
        }
    }
    readPart(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    const auto failed = std::find_if(failures.begin(), failures.end(),
                                     [](const std::string& failure) { return !failure.empty(); });
    return failed == failures.end() ? "" : *failed;
}

}  // namespace

InputReading ReadInput(const std::string& name, std::uint64_t skip,
                       const std::function<bool(std::span<const std::uint8_t>)>& take) {
    const OpenedInput input(name);
    if (input.Stream() == nullptr) {
        return input.Failure();
    }
    return ReadOpened(input, skip, take);
}

InputReading ReadInput(const std::string& name,
                       const std::function<void(std::span<const std::uint8_t>)>& take) {
    return ReadInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
        take(bytes);
        return true;
    });
}

PartedReading ReadInputInParts(
    const std::string& name,
    const std::function<void(std::size_t part, std::span<const std::uint8_t>)>& take) {
    const OpenedInput input(name);
    if (input.Stream() == nullptr) {
        return {input.Failure(), {}};
    }
    PartedReading reading;
    const std::optional<std::uint64_t> length = RegularFileLength(input.Stream());
    const std::size_t parts = input.Parts(length);
    if (parts == 1) {
        reading.lengths.push_back(0);
        reading.reading = ReadOpened(input, 0, [&](std::span<const std::uint8_t> bytes) {
            reading.lengths[0] += bytes.size();
            take(0, bytes);
            return true;
        });
        return reading;
    }
    for (std::size_t part = 0; part < parts; ++part) {
        reading.lengths.push_back(*length * (part + 1) / parts - *length * part / parts);
    }
    reading.reading.error = ReadInParts(input, *length, parts, take);
    return reading;
}
