#include "cli/stream_checksum.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "cli/binary_stdin.h"
#include "cli/open_file.h"
#include "core/crc32.h"
#include "core/crc_engine.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Small enough to stay in the CPU's second-level cache between the copy out of the page
// cache and the checksum over it; large enough that system calls cost nothing.
constexpr std::size_t kChunkSize = std::size_t{256} << 10;

#ifdef _WIN32
// The C library's own reading; with buffering off, each call reads into our chunk directly.
StreamChecksum ReadAll(std::FILE* stream, std::vector<std::uint8_t>& chunk) {
    std::setvbuf(stream, nullptr, _IONBF, 0);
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
#else
// Straight from the descriptor: nothing has been read through the stream yet, so its buffer
// holds nothing that would be skipped.
StreamChecksum ReadAll(std::FILE* stream, std::vector<std::uint8_t>& chunk) {
    const int fd = fileno(stream);
    // Asks for a larger read-ahead; ignored where it means nothing (pipes, terminals).
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    StreamChecksum result{kCrcStart, {}};
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got > 0) {
            result.crc = CrcUpdate(result.crc, std::span(chunk).first(std::size_t(got)));
        } else if (got == 0) {
            return result;
        } else if (errno != EINTR) {
            result.error = std::strerror(errno);
            return result;
        }
    }
}
#endif

}  // namespace

StreamChecksum ChecksumOfStream(std::FILE* stream) {
    std::vector<std::uint8_t> chunk(kChunkSize);
    return ReadAll(stream, chunk);
}

StreamChecksum ChecksumOfFile(const std::string& name) {
    if (name == "-") {
        SetStdinBinary();
        return ChecksumOfStream(stdin);
    }
    std::FILE* stream = OpenForReading(name);
    if (stream == nullptr) {
        return {0, std::strerror(errno), errno == ENOENT};
    }
    const StreamChecksum result = ChecksumOfStream(stream);
    std::fclose(stream);
    return result;
}
