#include "cli/stream_checksum.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/crc32.h"
#include "core/crc_engine.h"

namespace {

constexpr std::size_t kChunkSize = std::size_t{1} << 20;

}  // namespace

StreamChecksum ChecksumOfStream(std::FILE* stream) {
    // Our chunks are large already; the stream's own buffer would only add a copy.
    std::setvbuf(stream, nullptr, _IONBF, 0);
    std::vector<std::uint8_t> chunk(kChunkSize);
    StreamChecksum result{kCrcStart, {}};
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream);
        result.crc = CrcUpdate(result.crc, std::span(chunk).first(got));
        if (got < chunk.size()) {
            break;
        }
    }
    if (std::ferror(stream)) {
        result.error = std::strerror(errno);
    }
    return result;
}
