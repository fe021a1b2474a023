#include "app/file_checksum.h"

#include <algorithm>
#include <span>

#include "app/checker_texts.h"
#include "core/crc32.h"
#include "core/crc_engine.h"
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

}  // namespace

FileChecksum ChecksumOfFile(FileNumber file) {
    const std::int64_t length = FileLength(file);
    if (length < 0) {
        return {kCrcStart, std::string(kNoLengthReason)};
    }
    MoveToFileStart(file);
    BuildCrcTable();
    const Chunk chunk;
    std::uint32_t crc = kCrcStart;
    for (std::int64_t left = length; left > 0;) {
        const std::int64_t wanted = std::min<std::int64_t>(left, kChunkSize);
        const FileReading reading = ReadFileBytes(file, chunk.First(wanted));
        if (!reading.failureReason.empty()) {
            return {crc, reading.failureReason};
        }
        if (static_cast<std::int64_t>(reading.count) < wanted) {
            return {crc, std::string(kShortReadReason)};
        }
        crc = CrcUpdate(crc, chunk.First(wanted));
        left -= wanted;
    }
    return {crc, {}};
}
