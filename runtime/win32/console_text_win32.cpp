#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/console_text.h"
#include "runtime/win32/system_error_text.h"
#include "runtime/win32/utf16.h"

namespace {

// Clears what the C library keeps of its last failure, so that the next reason is the next
// failing call's own.
void ForgetFailure() {
    errno = 0;
    _doserrno = 0;
}

std::string WriteToConsole(HANDLE console, std::string_view text) {
    const std::wstring wide = ToWide(text);
    std::size_t done = 0;
    while (done < wide.size()) {
        DWORD written = 0;
        if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                           &written, nullptr)) {
            return SystemErrorText(GetLastError());
        }
        done += written;
    }
    return {};
}

}  // namespace

void SetStdoutBinary() {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

std::string WriteText(std::FILE* stream, std::string_view text) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        return WriteToConsole(handle, text);
    }
    ForgetFailure();
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
        return LastStreamFailure();
    }
    return {};
}

std::string LastStreamFailure() {
    // The C library keeps the system's code of a failed system call beside its errno; a failure
    // of its own (a closed stream, say) leaves that code 0.
    const unsigned long code = _doserrno;
    const int error = errno;
    ForgetFailure();
    return code != 0 ? SystemErrorText(code) : std::strerror(error);
}

bool NamesMayHoldBackslash() {
    return false;
}
