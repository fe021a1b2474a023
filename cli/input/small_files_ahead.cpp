#include "cli/input/small_files_ahead.h"

#include <algorithm>
#include <new>
#include <vector>

#include "cli/input/named_input.h"

namespace {

// A file that one read takes whole: its cost is its system calls, and its reading ends long
// before a progress line would show.
constexpr std::uint64_t kLargestFileAhead = kInputChunkSize;

// Names handed over at once for each thread, and the fewest that pay for a helper's start: the
// threads wait for each other at the end of every window, while the caller prints its lines.
// 10,000 files of 4 KiB on 15 cores took 1.1x cksum's time with 2 names a thread (a sleep and a
// wake-up for about every file), 0.54x with 64; on a loaded machine a helper for fewer than
// about 500 names made the run slower (1.1x to 1.15x for 64 to 256 names).
constexpr std::size_t kNamesAThread = 512;

// Each helper keeps a chunk of its own for its readings: memory stays as bounded as the parts'
// buffers are, whatever the number of cores.
constexpr unsigned kMostHelpers = kMostInputParts - 1;

std::optional<FileChecksum> ReadSmallFile(const std::string& name, const Checksummer& blank) {
    if (name == "-" || !IsRegularFile(name)) {
        return std::nullopt;
    }
    OpenedInput input(name);
    if (!input.IsOpen() || !input.Length() || *input.Length() > kLargestFileAhead) {
        return std::nullopt;
    }
    // Read into a buffer of its own rather than the reader's chunk, which stays with its thread
    // until the thread ends: on Windows the end of a helper that held one crashed about one run
    // in 45 (under Wine). One byte more than the length finds the end in the second read.
    FileChecksum file{{}, blank};
    std::vector<std::uint8_t> bytes(*input.Length() + 1);
    file.reading = ReadInOrder(input, bytes, 0, [&](std::span<const std::uint8_t> piece) {
        file.checksummer.Update(piece);
        return true;
    });
    return file;
}

}  // namespace

SmallFilesAhead::SmallFilesAhead(const Checksummer& blank, unsigned helpers)
    : blank_(blank), helpers_(std::min(helpers, kMostHelpers)) {}

std::size_t SmallFilesAhead::Window() const {
    return helpers_ == 0 ? 1 : kNamesAThread * (std::size_t{helpers_} + 1);
}

std::vector<std::optional<FileChecksum>> SmallFilesAhead::Read(std::span<const std::string> names) {
    std::vector<std::optional<FileChecksum>> files(names.size());
    // Every thread, the caller's too, takes a thread's share of names of the first window.
    const std::size_t helpers =
        std::min<std::size_t>(helpers_, std::max<std::size_t>(names.size() / kNamesAThread, 1) - 1);
    if (!team_ && helpers != 0) {
        team_.emplace(helpers);
    }
    if (!team_) {
        return files;
    }
    team_->Run(names.size(), [&](std::size_t i) {
        // A file whose reading runs out of memory is the caller's, which says so in its place.
        try {
            files[i] = ReadSmallFile(names[i], blank_);
        } catch (const std::bad_alloc&) {
            files[i].reset();
        }
    });
    return files;
}
