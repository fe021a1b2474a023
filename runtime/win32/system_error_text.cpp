#include "runtime/win32/system_error_text.h"

#include <iterator>

#include "runtime/win32/utf16.h"

std::string SystemErrorText(DWORD code) {
    wchar_t text[512];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, text, std::size(text), nullptr);
    while (length > 0 && (text[length - 1] == L'\r' || text[length - 1] == L'\n' ||
                          text[length - 1] == L' ' || text[length - 1] == L'.')) {
        --length;
    }
    if (length == 0) {
        return "系统错误 " + std::to_string(code);
    }
    return ToUtf8(std::wstring_view(text, length));
}
