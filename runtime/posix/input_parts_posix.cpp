#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>
#include <system_error>
#include <thread>

#include "runtime/console_text.h"
#include "runtime/copy_buffer.h"
#include "runtime/input_parts.h"
#include "runtime/posix/read_at.h"
#include "runtime/usable_cores.h"

namespace {

// Whether all of the bytes from start to end of the file behind descriptor are in the system's
// cache. The file is mapped a slice at a time, never touched: mincore reads the cache's state of
// each page without bringing any in.
bool Cached(int descriptor, std::uint64_t start, std::uint64_t end) {
    constexpr std::uint64_t kSlice = std::uint64_t{64} << 20;
    const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(kSlice / pageSize);
    for (std::uint64_t offset = start / pageSize * pageSize; offset < end; offset += kSlice) {
        const auto size = static_cast<std::size_t>(std::min(kSlice, end - offset));
        void* mapped =
            mmap(nullptr, size, PROT_READ, MAP_SHARED, descriptor, static_cast<off_t>(offset));
        if (mapped == MAP_FAILED) {
            return false;
        }
        const bool known = mincore(mapped, size, resident.data()) == 0;
        munmap(mapped, size);
        const auto pages = static_cast<std::ptrdiff_t>((size + pageSize - 1) / pageSize);
        if (!known || std::any_of(resident.begin(), resident.begin() + pages,
                                  [](unsigned char page) { return (page & 1) == 0; })) {
            return false;
        }
    }
    return true;
}

std::size_t PartCount(std::uint64_t length, const PartSizes& sizes) {
    if (length < sizes.from || sizes.smallest == 0) {
        return 1;
    }
    const unsigned cores = sizes.cores != 0 ? sizes.cores : CoresForThreads();
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(
        std::min<std::uint64_t>(cores, length / sizes.smallest), 1, kMostInputParts));
}

// The parts of one reading, and what stops them.
class Parts {
  public:
    Parts(const OpenedInput& input, FileSpan span, std::size_t count, const PartSizes& sizes,
          const PartTake& take)
        : input_(input),
          first_(span.start),
          length_(span.end - span.start),
          count_(count),
          piece_(sizes.piece),
          alignment_(sizes.alignment),
          take_(take),
          failures_(count),
          exceptions_(count) {}

    // Where the part starts, counted from the span's start.
    std::uint64_t Start(std::size_t part) const {
        return part == count_ ? length_ : length_ * part / count_ / alignment_ * alignment_;
    }

    // Reads the part on this thread; whatever stops it stops the others too.
    void Read(std::size_t part) {
        try {
            failures_[part] = ReadRange(part);
        } catch (...) {
            exceptions_[part] = std::current_exception();
        }
        if (!failures_[part].empty() || exceptions_[part]) {
            stopped_ = true;
        }
    }

    // The first exception of a part, in the file's order, rethrown; else the first failure.
    std::string Outcome() const {
        for (const std::exception_ptr& exception : exceptions_) {
            if (exception) {
                std::rethrow_exception(exception);
            }
        }
        const auto failed =
            std::find_if(failures_.begin(), failures_.end(),
                         [](const std::string& failure) { return !failure.empty(); });
        return failed == failures_.end() ? "" : *failed;
    }

  private:
    std::string ReadRange(std::size_t part) {
        const CopyBuffer chunk(piece_);
        std::uint64_t offset = Start(part);
        const std::uint64_t end = Start(part + 1);
        while (offset != end && !stopped_) {
            const auto wanted =
                static_cast<std::size_t>(std::min<std::uint64_t>(end - offset, piece_));
            const ReadAtResult read =
                ReadAt(input_.Descriptor(), chunk.Bytes().first(wanted), first_ + offset);
            if (!read.error.empty()) {
                return read.error;
            }
            take_({part, count_}, chunk.Bytes().first(read.count));
            offset += read.count;
        }
        return {};
    }

    const OpenedInput& input_;
    std::uint64_t first_;
    std::uint64_t length_;
    std::size_t count_;
    std::size_t piece_;
    std::uint64_t alignment_;
    const PartTake& take_;
    std::vector<std::string> failures_;
    std::vector<std::exception_ptr> exceptions_;
    std::atomic<bool> stopped_ = false;
};

}  // namespace

bool InSystemCache(const OpenedInput& input, FileSpan span) {
    return Cached(input.Descriptor(), span.start, span.end);
}

std::optional<PartedReading> ReadInParts(const OpenedInput& input, const PartSizes& sizes,
                                         const PartTake& take, FileSpan span) {
    const std::optional<std::uint64_t> length = input.Length();
    if (!length || input.IsStandardInput()) {
        return std::nullopt;
    }
    span.end = std::min(span.end, *length);
    span.start = std::min(span.start, span.end);
    const std::size_t count = PartCount(span.end - span.start, sizes);
    if (count == 1 || !Cached(input.Descriptor(), span.start, span.end)) {
        return std::nullopt;
    }
    Parts parts(input, span, count, sizes, take);
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < count; ++part) {
        // Without a thread to spare, the part is read here, in its turn.
        try {
            threads.emplace_back(&Parts::Read, &parts, part);
        } catch (const std::system_error&) {
            parts.Read(part);
        }
    }
    parts.Read(0);
    for (std::thread& thread : threads) {
        thread.join();
    }
    PartedReading reading{parts.Outcome(), {}};
    if (reading.failureReason.empty() && input.CurrentLength() != length) {
        reading.failureReason = kChangedWhileRead;
    }
    for (std::size_t part = 0; part < count; ++part) {
        reading.lengths.push_back(parts.Start(part + 1) - parts.Start(part));
    }
    return reading;
}
