#include "runtime/win32/program_text.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace {

// No window text, path or message comes near INT_MAX; the clamp only keeps a larger text from
// being read past its end.
int Win32Length(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

}  // namespace

std::wstring ProgramTextToWide(std::string_view text) {
    const int length = Win32Length(text.size());
    if (length == 0) {
        return {};
    }
    std::wstring wide(MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), length, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string WideToProgramText(std::wstring_view wide) {
    const int length = Win32Length(wide.size());
    if (length == 0) {
        return {};
    }
    std::string text(
        WideCharToMultiByte(CP_ACP, 0, wide.data(), length, nullptr, 0, nullptr, nullptr), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), length, text.data(), static_cast<int>(text.size()),
                        nullptr, nullptr);
    return text;
}
