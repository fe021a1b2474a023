#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "runtime/console_text.h"
#include "runtime/file_streams.h"

namespace {

// Moves past count bytes: a regular file by seeking, anything else by reading them.
std::string Skip(int fd, std::uint64_t count, std::span<std::uint8_t> chunk) {
    struct stat status {};
    if (count == 0) {
        return {};
    }
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        return lseek(fd, static_cast<off_t>(count), SEEK_CUR) < 0 ? LastStreamFailure() : "";
    }
    while (count != 0) {
        const ssize_t got = read(fd, chunk.data(), std::min<std::uint64_t>(count, chunk.size()));
        if (got > 0) {
            count -= static_cast<std::uint64_t>(got);
        } else if (got == 0) {
            return {};
        } else if (errno != EINTR) {
            return LastStreamFailure();
        }
    }
    return {};
}

}  // namespace

std::string ReadToEnd(std::FILE* stream, std::uint64_t skip, std::span<std::uint8_t> chunk,
                      const std::function<bool(std::span<const std::uint8_t>)>& take) {
    // Straight from the descriptor, as nothing has been read through the stream's buffer.
    const int fd = fileno(stream);
    if (std::string failure = Skip(fd, skip, chunk); !failure.empty()) {
        return failure;
    }
    // Asks for a larger read-ahead; ignored where it means nothing (pipes, terminals).
    posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got > 0) {
            if (!take(chunk.first(static_cast<std::size_t>(got)))) {
                return {};
            }
        } else if (got == 0) {
            return {};
        } else if (errno != EINTR) {
            return LastStreamFailure();
        }
    }
}

NewFile CreateNewFile(const std::string& name) {
    const int fd = open(name.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0666);
    if (fd < 0) {
        const bool taken = errno == EEXIST;
        return {-1, LastStreamFailure(), taken};
    }
    return {fd, {}, false};
}

std::string WriteBytesAt(const NewFile& file, std::uint64_t offset,
                         std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t done = pwrite(static_cast<int>(file.handle), bytes.data(), bytes.size(),
                                    static_cast<off_t>(offset));
        if (done < 0 && errno != EINTR) {
            return LastStreamFailure();
        }
        if (done > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(done));
            offset += static_cast<std::uint64_t>(done);
        }
    }
    return {};
}

std::string CloseNewFile(NewFile& file) {
    const int fd = static_cast<int>(std::exchange(file.handle, -1));
    return close(fd) == 0 ? "" : LastStreamFailure();
}

std::string RenameReplacing(const std::string& from, const std::string& to) {
    struct stat old {};
    if (lstat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        chmod(from.c_str(), old.st_mode & 07777) != 0) {
        return LastStreamFailure();
    }
    return std::rename(from.c_str(), to.c_str()) == 0 ? "" : LastStreamFailure();
}
