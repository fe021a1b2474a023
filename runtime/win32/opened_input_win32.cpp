#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "runtime/console_text.h"
#include "runtime/opened_input.h"
#include "runtime/win32/long_path.h"

// The C library's descriptors in binary mode: their reads are the system's ReadFile, and the
// library turns the end of a pipe (ERROR_BROKEN_PIPE) into the end of the input.

namespace {

HANDLE HandleOf(int descriptor) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

// Clears what the C library keeps of its last failure, so that the next reason is the next
// failing call's own.
void ForgetFailure() {
    errno = 0;
    _doserrno = 0;
}

}  // namespace

OpenedInput::OpenedInput(const std::string& name) {
    ForgetFailure();
    descriptor_ = _wopen(FileSystemPath(name).c_str(), _O_RDONLY | _O_BINARY);
    if (descriptor_ < 0) {
        missing_ = errno == ENOENT;
        failureReason_ = LastStreamFailure();
        return;
    }
    length_ = CurrentLength();
}

OpenedInput OpenedInput::StandardInput() {
    _setmode(_fileno(stdin), _O_BINARY);
    return {_fileno(stdin), false};
}

OpenedInput::~OpenedInput() {
    if (owned_ && descriptor_ >= 0) {
        _close(descriptor_);
    }
}

std::optional<std::uint64_t> OpenedInput::CurrentLength() const {
    const HANDLE handle = HandleOf(descriptor_);
    LARGE_INTEGER size;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

OpenedInput::Reading OpenedInput::Read(std::span<std::uint8_t> destination) {
    const auto wanted = static_cast<unsigned>(std::min<std::size_t>(destination.size(), INT_MAX));
    ForgetFailure();
    const int got = _read(descriptor_, destination.data(), wanted);
    if (got < 0) {
        return {0, LastStreamFailure()};
    }
    return {static_cast<std::size_t>(got), {}};
}

std::string OpenedInput::SeekAhead(std::uint64_t count) {
    return _lseeki64(descriptor_, static_cast<long long>(count), SEEK_CUR) < 0 ? LastStreamFailure()
                                                                               : "";
}
