#include "app/file_checksum.h"

#include <algorithm>
#include <span>
#include <utility>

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

// How reading a whole file ended.
struct FileStreaming {
    std::string failureReason;  // empty when the whole file was read, else why not
    bool stopped = false;       // the user stopped it before the end
};

// On the worker thread: hands the next length bytes of the handed-over file, read through
// chunk, to take in order. Stops between two reads when asked to.
template <typename Take>
FileStreaming StreamChunks(std::int64_t length, const Chunk& chunk, Take& take) {
    for (std::int64_t done = 0; done < length;) {
        if (!ContinueWork(done)) {
            return {{}, true};
        }
        const std::int64_t wanted = std::min<std::int64_t>(length - done, kChunkSize);
        const FileReading reading = ReadWorkFile(chunk.First(wanted));
        if (!reading.failureReason.empty()) {
            // A read that the stop interrupted fails, but nothing went wrong with the file.
            const bool stopped = !ContinueWork(done);
            return {stopped ? std::string() : reading.failureReason, stopped};
        }
        if (static_cast<std::int64_t>(reading.count) < wanted) {
            return {std::string(kShortReadReason)};
        }
        take(std::span<const std::uint8_t>(chunk.First(wanted)));
        done += wanted;
    }
    return {};
}

// The whole percent done; an empty file is all done.
std::int32_t Percent(std::int64_t done, std::int64_t length) {
    return length > 0 ? static_cast<std::int32_t>(done * 100 / length) : 100;
}

// Hands the whole open file from its first byte to take, as long work.
template <typename Take>
FileStreaming StreamFile(FileNumber file, std::string_view cancelUnit,
                         void (*showProgress)(std::int32_t percent), Take take) {
    const std::int64_t length = FileLength(file);
    if (length < 0) {
        return {std::string(kNoLengthReason)};
    }
    MoveToFileStart(file);
    const Chunk chunk;
    FileStreaming streaming;
    RunFileWork(
        file, cancelUnit, [&] { streaming = StreamChunks(length, chunk, take); },
        [&](std::int64_t done) { showProgress(Percent(done, length)); });
    return streaming;
}

}  // namespace

FileChecksum ChecksumOfFile(FileNumber file, std::string_view cancelUnit,
                            void (*showProgress)(std::int32_t percent)) {
    BuildCrcTable();
    std::uint32_t crc = kCrcStart;
    FileStreaming streaming =
        StreamFile(file, cancelUnit, showProgress,
                   [&crc](std::span<const std::uint8_t> bytes) { crc = MsbCrcUpdate(crc, bytes); });
    return {crc, std::move(streaming.failureReason), streaming.stopped};
}

FileRelatedChecksums RelatedChecksumsOfFile(FileNumber file, std::string_view cancelUnit,
                                            void (*showProgress)(std::int32_t percent)) {
    RelatedChecksummer checksummer;
    FileStreaming streaming = StreamFile(
        file, cancelUnit, showProgress,
        [&checksummer](std::span<const std::uint8_t> bytes) { checksummer.Update(bytes); });
    return {checksummer.Finish(), std::move(streaming.failureReason), streaming.stopped};
}
