#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "runtime/console_text.h"
#include "runtime/file_streams.h"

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

std::string WriteStandardOutput(std::span<const std::uint8_t> bytes) {
    if (std::fflush(stdout) != 0) {
        return LastStreamFailure();
    }
    while (!bytes.empty()) {
        const ssize_t done = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (done < 0 && errno != EINTR) {
            return LastStreamFailure();
        }
        if (done > 0) {
            bytes = bytes.subspan(static_cast<std::size_t>(done));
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
