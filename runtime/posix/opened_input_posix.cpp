#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/console_text.h"
#include "runtime/opened_input.h"

OpenedInput::OpenedInput(const std::string& name)
    : descriptor_(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0) {
        missing_ = errno == ENOENT;
        failureReason_ = LastStreamFailure();
        return;
    }
    // Asks for a larger read-ahead; ignored where it means nothing (pipes, terminals).
    posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

OpenedInput OpenedInput::StandardInput() {
    return {STDIN_FILENO, false};
}

OpenedInput::~OpenedInput() {
    if (owned_ && descriptor_ >= 0) {
        close(descriptor_);
    }
}

std::optional<std::uint64_t> OpenedInput::Length() const {
    struct stat status {};
    if (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

OpenedInput::Reading OpenedInput::Read(std::span<std::uint8_t> destination) {
    for (;;) {
        const ssize_t got = read(descriptor_, destination.data(), destination.size());
        if (got >= 0) {
            return {static_cast<std::size_t>(got), {}};
        }
        if (errno != EINTR) {
            return {0, LastStreamFailure()};
        }
    }
}

std::string OpenedInput::SeekAhead(std::uint64_t count) {
    return lseek(descriptor_, static_cast<off_t>(count), SEEK_CUR) < 0 ? LastStreamFailure() : "";
}
