#include "cli/named_input.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

#include "runtime/console_text.h"
#include "runtime/file_streams.h"
#include "runtime/file_windows.h"

namespace {

// Small enough to stay in the CPU's second-level cache between the copy out of the page
// cache and the checksum over it; large enough that system calls cost nothing.
constexpr std::size_t kChunkSize = std::size_t{256} << 10;

// From this length on a file is seen through its mapping rather than copied out chunk by
// chunk: below it, setting up and tearing down a mapping costs more than the copy it saves
// (measured with bench/file_reading_bench).
constexpr std::uint64_t kMappedFrom = std::uint64_t{4} << 20;

// From this length on a file's parts are read on every core; below it, starting the threads
// costs more than they save (measured with bench/file_reading_bench).
constexpr std::uint64_t kPartedFrom = std::uint64_t{32} << 20;

// All the windows mapped at once, whatever the file's length and the number of cores.
constexpr std::uint64_t kMappedAtOnce = std::uint64_t{32} << 20;
constexpr std::uint64_t kSmallestPart = std::uint64_t{8} << 20;

// The chunk that the inputs of a run share, allocated at the first and never cleared: reading a
// thousand small files costs no allocation. A reading that starts while another holds the chunk
// (only a take that reads again would) gets a chunk of its own.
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

// Hands bytes [from, to) of the regular file behind stream to take, one window of at most
// window bytes at a time, the next one read ahead meanwhile. Stops early when take returns false.
// A window that cannot be mapped, for want of address space, is read into a chunk instead.
std::string VisitWindows(std::FILE* stream, std::uint64_t from, std::uint64_t to,
                         std::uint64_t window,
                         const std::function<bool(std::span<const std::uint8_t>)>& take) {
    bool more = true;
    const auto visit = [&](std::span<const std::uint8_t> bytes) { more = more && take(bytes); };
    for (std::uint64_t offset = from; offset < to && more; offset += window) {
        const std::uint64_t length = std::min(window, to - offset);
        ReadFileAhead(stream, offset + length, std::min(window, to - offset - length));
        std::string failure =
            VisitFileWindow(stream, offset, static_cast<std::size_t>(length), visit);
        if (!failure.empty() && failure != kChangedWhileRead) {
            const SharedChunk chunk;
            failure = ReadFileRange(stream, offset, length, chunk.Bytes(), visit);
        }
        if (!failure.empty()) {
            return failure;
        }
    }
    return {};
}

// The reason a mapped reading failed, including a file that shrank under its last window, whose
// lost bytes read as zeros without any fault.
std::string MappedFailure(std::FILE* stream, std::uint64_t length, std::string failure) {
    if (failure.empty() && RegularFileLength(stream).value_or(0) < length) {
        return kChangedWhileRead;
    }
    return failure;
}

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
        if (stream_ != nullptr) {
            regularLength_ = RegularFileLength(stream_);
        }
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
    std::uint64_t RegularLength() const { return regularLength_.value_or(0); }

    // Whether the bytes from skip on are best seen through the file's mapping.
    bool Mapped(std::uint64_t skip) const {
        return regularLength_ && *regularLength_ >= kMappedFrom && skip < *regularLength_;
    }

  private:
    std::FILE* stream_ = nullptr;
    InputReading failure_;
    std::optional<std::uint64_t> regularLength_;
};

InputReading ReadOpened(const OpenedInput& input, std::uint64_t skip,
                        const std::function<bool(std::span<const std::uint8_t>)>& take) {
    if (input.Mapped(skip)) {
        const std::uint64_t length = input.RegularLength();
        return {MappedFailure(input.Stream(), length,
                              VisitWindows(input.Stream(), skip, length, kMappedAtOnce, take))};
    }
    const SharedChunk chunk;
    return {ReadToEnd(input.Stream(), skip, chunk.Bytes(), take)};
}

// The number of parts a file of length bytes is read in: one per core, each large enough to be
// worth its thread, and never so many that their windows together pass kMappedAtOnce.
std::size_t PartsFor(std::uint64_t length) {
    if (length < kPartedFrom) {
        return 1;
    }
    const std::uint64_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::uint64_t worth = length / kSmallestPart;
    return static_cast<std::size_t>(
        std::clamp<std::uint64_t>(std::min(cores, worth), 1, kMostInputParts));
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
    const std::uint64_t length = input.RegularLength();
    const std::size_t parts = input.Mapped(0) ? PartsFor(length) : 1;
    if (parts == 1) {
        reading.lengths.push_back(0);
        reading.reading = ReadOpened(input, 0, [&](std::span<const std::uint8_t> bytes) {
            reading.lengths[0] += bytes.size();
            take(0, bytes);
            return true;
        });
        return reading;
    }
    // Part 0 on this thread, every other on a thread of its own.
    std::vector<std::string> failures(parts);
    const auto readPart = [&](std::size_t part) {
        const std::uint64_t from = length * part / parts;
        const std::uint64_t to = length * (part + 1) / parts;
        failures[part] = VisitWindows(input.Stream(), from, to, kMappedAtOnce / parts,
                                      [&](std::span<const std::uint8_t> bytes) {
                                          take(part, bytes);
                                          return true;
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
    for (std::size_t part = 0; part < parts; ++part) {
        reading.lengths.push_back(length * (part + 1) / parts - length * part / parts);
    }
    const auto failed = std::find_if(failures.begin(), failures.end(),
                                     [](const std::string& failure) { return !failure.empty(); });
    reading.reading.error =
        MappedFailure(input.Stream(), length, failed == failures.end() ? "" : *failed);
    return reading;
}
