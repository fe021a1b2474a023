#include "app/file_checksum.h"

#include <algorithm>
#include <span>

#include "app/checker_texts.h"
#include "core/crc32.h"
#include "core/crc_engine.h"
#include "runtime/file_work.h"
#include "runtime/memory.h"

namespace {

// Large enough that the checksum, not the reading, sets the pace; small enough not to matter.
constexpr std::int32_t kChunkSize = 1 << 20;

// A block of the support library's memory for the time of one computation.
class Chunk {
  public:
    Chunk() : block_(static_cast<std::uint8_t*>(AllocateBlock(kChunkSize))) {}
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    ~Chunk() { FreeBlock(block_); }

    std::span<std::uint8_t> First(std::int64_t count) const {
        return {block_, static_cast<std::size_t>(count)};
    }

  private:
    std::uint8_t* block_;
};

// On the worker thread: the checksum of the next length bytes of the handed-over file, read
// through chunk. Stops between two reads when asked to.
FileChecksum ChecksumOfChunks(std::int64_t length, const Chunk& chunk) {
    std::uint32_t crc = kCrcStart;
    for (std::int64_t done = 0; done < length;) {
        if (!ContinueWork(done)) {
            return {crc, {}, true};
        }
        const std::int64_t wanted = std::min<std::int64_t>(length - done, kChunkSize);
        const FileReading reading = ReadWorkFile(chunk.First(wanted));
        if (!reading.failureReason.empty()) {
            // A read that the stop interrupted fails, but nothing went wrong with the file.
            const bool stopped = !ContinueWork(done);
            return {crc, stopped ? std::string() : reading.failureReason, stopped};
        }
        if (static_cast<std::int64_t>(reading.count) < wanted) {
            return {crc, std::string(kShortReadReason)};
        }
        crc = CrcUpdate(crc, chunk.First(wanted));
        done += wanted;
    }
    return {crc, {}};
}

// The whole percent done; an empty file is all done.
std::int32_t Percent(std::int64_t done, std::int64_t length) {
    return length > 0 ? static_cast<std::int32_t>(done * 100 / length) : 100;
}

}  // namespace

FileChecksum ChecksumOfFile(FileNumber file, std::string_view cancelUnit,
                            void (*showProgress)(std::int32_t percent)) {
    const std::int64_t length = FileLength(file);
    if (length < 0) {
        return {kCrcStart, std::string(kNoLengthReason)};
    }
    MoveToFileStart(file);
    BuildCrcTable();
    const Chunk chunk;
    FileChecksum checksum;
    RunFileWork(
        file, cancelUnit, [&] { checksum = ChecksumOfChunks(length, chunk); },
        [&](std::int64_t done) { showProgress(Percent(done, length)); });
    return checksum;
}
