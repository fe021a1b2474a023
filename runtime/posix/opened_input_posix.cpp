#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/console_text.h"
#include "runtime/opened_input.h"

namespace {

// What Linux reads ahead of a file unasked, by default.
constexpr std::uint64_t kDefaultReadAhead = std::uint64_t{128} << 10;

}  // namespace

OpenedInput::OpenedInput(const std::string& name)
    : descriptor_(open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (descriptor_ < 0) {
        missing_ = errno == ENOENT;
        failureReason_ = LastStreamFailure();
        return;
    }
    length_ = CurrentLength();
    // Asks for a larger read-ahead where it can pay: the first read-ahead takes a smaller file
    // whole, and the call would be one more a file when thousands of small ones are read.
    if (!length_ || *length_ > kDefaultReadAhead) {
        posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
}

OpenedInput OpenedInput::StandardInput() {
    return {STDIN_FILENO, false};
}

OpenedInput::~OpenedInput() {
    if (owned_ && descriptor_ >= 0) {
        close(descriptor_);
    }
}

std::optional<std::uint64_t> OpenedInput::CurrentLength() const {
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
