#include "runtime/win32/utf16.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace {

// Win32 counts text lengths in int. No window text, path or message comes near that; the clamp
// only keeps a larger text from being read past its end.
int Win32Length(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

}  // namespace

// Without MB_ERR_INVALID_CHARS (flags 0) and WC_ERR_INVALID_CHARS, both calls put U+FFFD in place
// of what cannot be converted instead of failing the whole text.
std::wstring ToWide(std::string_view utf8) {
    const int length = Win32Length(utf8.size());
    if (length == 0) {
        return {};
    }
    std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(),
                        static_cast<int>(wide.size()));
    return wide;
}

std::string ToUtf8(std::wstring_view wide) {
    const int length = Win32Length(wide.size());
    if (length == 0) {
        return {};
    }
    std::string utf8(
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), static_cast<int>(utf8.size()),
                        nullptr, nullptr);
    return utf8;
}
