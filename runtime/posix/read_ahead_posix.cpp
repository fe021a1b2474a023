#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/console_text.h"
#include "runtime/copy_buffer.h"
#include "runtime/input_parts.h"
#include "runtime/posix/read_at.h"
#include "runtime/read_ahead.h"
#include "runtime/usable_cores.h"

namespace {

constexpr std::uint64_t kNoChunk = std::numeric_limits<std::uint64_t>::max();

// The chunks of one reading. Chunk n is read into slot n % slots, once chunk n - slots is taken,
// by whichever thread claims it; the caller's thread takes them in order.
class Chunks {
  public:
    Chunks(const OpenedInput& input, std::uint64_t length, const AheadSizes& sizes,
           const AheadPrepare& prepare)
        : input_(input),
          prepare_(prepare),
          length_(length),
          chunk_(sizes.chunk),
          count_((length + sizes.chunk - 1) / sizes.chunk) {
        for (std::size_t slot = 0; slot < sizes.ahead; ++slot) {
            slots_.emplace_back(sizes.chunk);
        }
    }

    std::uint64_t Count() const { return count_; }

    // A reading thread: claims the next chunk and reads it, until none is left or the reading
    // stops.
    void Read() {
        for (;;) {
            std::unique_lock lock(mutex_);
            if (stopped_ || claimed_ == count_) {
                return;
            }
            const std::uint64_t number = claimed_++;
            Slot& slot = slots_[number % slots_.size()];
            slot.room.wait(lock, [&] { return stopped_ || number < taken_ + slots_.size(); });
            if (stopped_) {
                return;
            }
            lock.unlock();
            slot.failure = ReadChunk(number, slot);
            if (slot.failure.empty()) {
                Prepare(number, slot);
            }
            lock.lock();
            slot.chunk = number;
            ready_.notify_all();
        }
    }

    // The caller's thread: waits for chunk number, which it then holds until Release.
    std::span<const std::uint8_t> Wait(std::uint64_t number, std::string& failure) {
        Slot& slot = slots_[number % slots_.size()];
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return slot.chunk == number; });
        if (slot.exception) {
            std::rethrow_exception(std::exchange(slot.exception, nullptr));
        }
        failure = slot.failure;
        return slot.buffer.Bytes().first(slot.count);
    }

    void Release(std::uint64_t number) {
        const std::lock_guard lock(mutex_);
        Slot& slot = slots_[number % slots_.size()];
        slot.chunk = kNoChunk;
        ++taken_;
        // Only the thread that claimed the slot's next chunk waits for it.
        slot.room.notify_one();
    }

    void Stop() {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        for (Slot& slot : slots_) {
            slot.room.notify_all();
        }
    }

  private:
    struct Slot {
        explicit Slot(std::size_t size) : buffer(size) {}

        CopyBuffer buffer;
        std::uint64_t chunk = kNoChunk;  // the chunk it holds, once read
        std::size_t count = 0;
        std::string failure;
        std::exception_ptr exception;  // of prepare
        std::condition_variable room;  // it was released, or the reading stopped
    };

    void Prepare(std::uint64_t number, Slot& slot) const {
        try {
            prepare_(static_cast<std::size_t>(number % slots_.size()),
                     slot.buffer.Bytes().first(slot.count));
        } catch (...) {
            slot.exception = std::current_exception();
        }
    }

    std::string ReadChunk(std::uint64_t number, Slot& slot) const {
        const std::uint64_t offset = number * chunk_;
        const auto wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(chunk_, length_ - offset));
        slot.count = 0;
        while (slot.count != wanted) {
            const ReadAtResult read = ReadAt(
                input_.Descriptor(), slot.buffer.Bytes().subspan(slot.count, wanted - slot.count),
                offset + slot.count);
            if (!read.error.empty()) {
                return read.error;
            }
            slot.count += read.count;
        }
        return {};
    }

    const OpenedInput& input_;
    const AheadPrepare& prepare_;
    std::uint64_t length_;
    std::size_t chunk_;
    std::uint64_t count_;
    std::deque<Slot> slots_;  // a condition_variable cannot move
    std::mutex mutex_;
    std::condition_variable ready_;  // a chunk was read
    std::uint64_t claimed_ = 0;
    std::uint64_t taken_ = 0;
    bool stopped_ = false;
};

// The reading threads, stopped and joined however the taking ends.
class Readers {
  public:
    Readers(Chunks& chunks, unsigned count) : chunks_(chunks) {
        for (unsigned thread = 0; thread < count; ++thread) {
            try {
                threads_.emplace_back(&Chunks::Read, &chunks);
            } catch (const std::system_error&) {
                break;
            }
        }
    }
    Readers(const Readers&) = delete;
    Readers& operator=(const Readers&) = delete;
    ~Readers() {
        chunks_.Stop();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    bool Any() const { return !threads_.empty(); }

  private:
    Chunks& chunks_;
    std::vector<std::thread> threads_;
};

unsigned ReadingThreads(const AheadSizes& sizes) {
    const unsigned cores = sizes.cores != 0 ? sizes.cores : UsableCores();
    return cores > 2 ? std::min(sizes.threads, cores - 1) : 0;
}

}  // namespace

std::optional<std::string> ReadAhead(const OpenedInput& input, const AheadSizes& sizes,
                                     const AheadPrepare& prepare, const AheadTake& take) {
    const std::optional<std::uint64_t> length = input.Length();
    const unsigned threads = ReadingThreads(sizes);
    if (!length || input.IsStandardInput() || *length < sizes.from || *length == 0 ||
        threads == 0 || !InSystemCache(input, {0, *length})) {
        return std::nullopt;
    }
    Chunks chunks(input, *length, sizes, prepare);
    const Readers readers(
        chunks,
        static_cast<unsigned>(std::min<std::uint64_t>({threads, sizes.ahead, chunks.Count()})));
    if (!readers.Any()) {
        return std::nullopt;
    }
    for (std::uint64_t number = 0; number < chunks.Count(); ++number) {
        std::string failure;
        const std::span<const std::uint8_t> bytes = chunks.Wait(number, failure);
        if (!failure.empty()) {
            return failure;
        }
        if (!take(static_cast<std::size_t>(number % sizes.ahead), bytes)) {
            return std::string();
        }
        chunks.Release(number);
    }
    if (input.CurrentLength() != length) {
        return std::string(kChangedWhileRead);
    }
    return std::string();
}
