#include "cli/write_text.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "runtime/win32/utf16.h"
#endif

namespace {

std::string WriteBytes(std::FILE* stream, std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
        return std::strerror(errno);
    }
    return {};
}

#ifdef _WIN32
std::string SystemErrorText(DWORD code) {
    wchar_t text[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, sizeof text / sizeof text[0], nullptr);
    while (length > 0 &&
           (text[length - 1] == L'\r' || text[length - 1] == L'\n' || text[length - 1] == L'.')) {
        --length;
    }
    return length > 0 ? ToUtf8({text, length}) : "system error " + std::to_string(code);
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
#endif

}  // namespace

std::string WriteText(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        return WriteToConsole(handle, text);
    }
#endif
    return WriteBytes(stream, text);
}
