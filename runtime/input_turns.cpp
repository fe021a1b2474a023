#include "runtime/input_turns.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "runtime/copy_buffer.h"
#include "runtime/input_reading.h"
#include "runtime/usable_cores.h"

namespace {

// Two threads keep the reads back to back; three were no faster, in the plain checksum nor in
// --related, whose three passes over a chunk take longer than its read (0.98x to 1.02x of two).
constexpr unsigned kMostTurnThreads = 2;

// Reading a chunk of a file takes tens of microseconds, and a turn usually comes sooner than a
// sleeping thread would wake (sleeping at once made a cached file's reading 2x slower); one kept
// longer than this (a thread put off its core) is waited for asleep. A pipe's read waits on its
// writer, whose pace sets the reading's: there spinning only burns a core (0.5 s a GiB, no
// faster), so its turns are waited for asleep.
constexpr auto kFileSpinning = std::chrono::microseconds(100);

void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Turns numbered from 0, taken one at a time in their order, until the reading stops.
class Turns {
  public:
    explicit Turns(std::chrono::microseconds spinning) : spinning_(spinning) {}

    // Waits for the turn numbered ticket, spinning first: false when the reading stopped first.
    bool Await(std::uint64_t ticket) {
        const auto until = std::chrono::steady_clock::now() + spinning_;
        for (unsigned spin = 1; !Came(ticket); ++spin) {
            CpuRelax();
            if (spin % 64 == 0 && std::chrono::steady_clock::now() > until) {
                Sleep(ticket);
                break;
            }
        }
        return !stopped_;
    }

    void Pass() {
        current_.fetch_add(1);
        WakeSleepers();
    }

    void Stop() {
        stopped_ = true;
        WakeSleepers();
    }

  private:
    bool Came(std::uint64_t ticket) const { return current_ == ticket || stopped_; }

    // The count of sleepers is raised before they look at the turn, and looked at after the turn
    // moved: either the sleeper sees the new turn, or the one that moved it sees the sleeper.
    void Sleep(std::uint64_t ticket) {
        std::unique_lock lock(mutex_);
        ++sleepers_;
        woken_.wait(lock, [&] { return Came(ticket); });
        --sleepers_;
    }

    void WakeSleepers() {
        if (sleepers_ != 0) {
            { const std::lock_guard lock(mutex_); }
            woken_.notify_all();
        }
    }

    std::chrono::microseconds spinning_;
    std::atomic<std::uint64_t> current_ = 0;
    std::atomic<bool> stopped_ = false;
    std::atomic<unsigned> sleepers_ = 0;
    std::mutex mutex_;
    std::condition_variable woken_;
};

// One reading in turns: the turn to read, the turn to join, and what the reads found.
class TurnReading {
  public:
    TurnReading(OpenedInput& input, std::uint64_t limit, unsigned threads, const TurnWork& work,
                const ReadingProgress& progress)
        : input_(input),
          remaining_(limit),
          work_(work),
          progress_(progress),
          reads_(Spinning(input)),
          joins_(Spinning(input)),
          exceptions_(threads) {}

    // Reads the next chunk in its turn and works over it: false once the input ended or the
    // reading stopped.
    bool TakeTurn(unsigned thread, std::span<std::uint8_t> buffer) {
        try {
            return Take(thread, buffer);
        } catch (...) {
            exceptions_[thread] = std::current_exception();
            reads_.Stop();
            joins_.Stop();
            return false;
        }
    }

    // Takes turns on a thread of its own, with a buffer of its own; a thread that cannot have one
    // leaves the reading to the others.
    void Run(unsigned thread, std::size_t chunkSize) {
        std::optional<CopyBuffer> buffer;
        try {
            buffer.emplace(chunkSize);
        } catch (const std::bad_alloc&) {
            return;
        }
        while (TakeTurn(thread, buffer->Bytes())) {
        }
    }

    // The first exception of a thread rethrown, else how the reads ended.
    InputReading Outcome() const {
        for (const std::exception_ptr& exception : exceptions_) {
            if (exception) {
                std::rethrow_exception(exception);
            }
        }
        return {failure_};
    }

  private:
    static std::chrono::microseconds Spinning(const OpenedInput& input) {
        return input.Length() ? kFileSpinning : std::chrono::microseconds(0);
    }

    bool Take(unsigned thread, std::span<std::uint8_t> buffer) {
        const std::uint64_t sequence = tickets_.fetch_add(1);
        if (!reads_.Await(sequence)) {
            return false;
        }
        const std::span<const std::uint8_t> chunk = ReadChunk(buffer);
        const bool last = ended_;
        reads_.Pass();
        if (chunk.empty()) {
            return false;
        }
        work_.take(thread, sequence, chunk);
        if (!joins_.Await(sequence)) {
            return false;
        }
        work_.join(thread, sequence);
        joins_.Pass();
        return !last;
    }

    // In the turn: fills buffer, as far as the input goes; nothing on a failure.
    std::span<const std::uint8_t> ReadChunk(std::span<std::uint8_t> buffer) {
        std::size_t count = 0;
        while (!ended_ && count != buffer.size()) {
            const auto wanted = static_cast<std::size_t>(
                std::min<std::uint64_t>(buffer.size() - count, remaining_));
            const OpenedInput::Reading reading =
                wanted == 0 ? OpenedInput::Reading{} : input_.Read(buffer.subspan(count, wanted));
            if (reading.count == 0) {
                ended_ = true;
                failure_ = reading.failureReason;
                return failure_.empty() ? buffer.first(count) : std::span<std::uint8_t>{};
            }
            count += reading.count;
            remaining_ -= reading.count;
            progress_.advance(reading.count);
        }
        return buffer.first(count);
    }

    OpenedInput& input_;
    std::uint64_t remaining_;  // of the span, in the turn
    bool ended_ = false;       // in the turn
    std::string failure_;      // in the turn
    const TurnWork& work_;
    const ReadingProgress& progress_;
    std::atomic<std::uint64_t> tickets_ = 0;
    Turns reads_;
    Turns joins_;
    std::vector<std::exception_ptr> exceptions_;
};

}  // namespace

unsigned TurnThreads() {
    const unsigned cores = UsableCores();
    return cores > 2 ? std::min(cores, kMostTurnThreads) : 0;
}

InputReading ReadInTurns(OpenedInput& input, FileSpan span, std::size_t chunkSize, unsigned threads,
                         const TurnWork& work, const ReadingProgress& progress) {
    const CopyBuffer first(chunkSize);
    if (std::string failure = input.Skip(span.start, first.Bytes()); !failure.empty()) {
        return {failure};
    }
    const std::optional<std::uint64_t> length = input.Length();
    progress.begin(length ? std::optional(*length - std::min(*length, span.start)) : std::nullopt);
    TurnReading reading(input, span.end - std::min(span.start, span.end), std::max(threads, 1u),
                        work, progress);
    // An input that ends within its first chunk starts no thread.
    std::vector<std::thread> helpers;
    if (reading.TakeTurn(0, first.Bytes())) {
        for (unsigned thread = 1; thread < threads; ++thread) {
            try {
                helpers.emplace_back(&TurnReading::Run, &reading, thread, chunkSize);
            } catch (const std::system_error&) {
                break;
            }
        }
        while (reading.TakeTurn(0, first.Bytes())) {
        }
    }
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return reading.Outcome();
}
