#include "cli/stream_checksum.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "core/crc32.h"
#include "core/crc_engine.h"
#include "runtime/console_text.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

using Sink = std::function<void(std::span<const std::uint8_t>)>;

// Small enough to stay in the CPU's second-level cache between the copy out of the page
// cache and the checksum over it; large enough that system calls cost nothing.
constexpr std::size_t kChunkSize = std::size_t{256} << 10;

#ifdef _WIN32
// The C library's own reading; with buffering off, each call reads into our chunk directly.
std::string ReadAll(std::FILE* stream, const Sink& sink) {
    std::vector<std::uint8_t> chunk(kChunkSize);
    std::setvbuf(stream, nullptr, _IONBF, 0);
    StreamReading reading;
    do {
        reading = ReadStream(stream, chunk);
        sink(std::span(chunk).first(reading.count));
    } while (reading.count == chunk.size());
    return reading.failureReason;
}
#else
// Straight from the descriptor: nothing has been read through the stream yet, so its buffer
// holds nothing that would be skipped.
std::string ReadAll(std::FILE* stream, const Sink& sink) {
    std::vector<std::uint8_t> chunk(kChunkSize);
    const int fd = fileno(stream);
    // Asks for a larger read-ahead; ignored where it means nothing (pipes, terminals).
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got > 0) {
            sink(std::span(chunk).first(std::size_t(got)));
        } else if (got == 0) {
            return {};
        } else if (errno != EINTR) {
            return LastStreamFailure();
        }
    }
}
#endif

struct FileReading {
    std::string error;
    bool notFound = false;
};

FileReading ReadFile(const std::string& name, const Sink& sink) {
    if (name == "-") {
        SetStdinBinary();
        return {ReadAll(stdin, sink)};
    }
    const FileForReading opened = OpenForReading(name);
    if (opened.stream == nullptr) {
        return {opened.failureReason, opened.missing};
    }
    FileReading reading{ReadAll(opened.stream, sink)};
    std::fclose(opened.stream);
    return reading;
}

}  // namespace

StreamChecksum ChecksumOfFile(const std::string& name) {
    std::uint32_t crc = kCrcStart;
    const FileReading reading = ReadFile(
        name, [&](std::span<const std::uint8_t> bytes) { crc = MsbCrcUpdate(crc, bytes); });
    return {crc, reading.error, reading.notFound};
}

StreamRelatedChecksums RelatedChecksumsOfFile(const std::string& name) {
    RelatedChecksummer checksummer;
    const FileReading reading =
        ReadFile(name, [&](std::span<const std::uint8_t> bytes) { checksummer.Update(bytes); });
    return {checksummer.Finish(), reading.error, reading.notFound};
}
