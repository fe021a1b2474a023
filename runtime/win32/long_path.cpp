#include "runtime/win32/long_path.h"

#include <windows.h>

#include "runtime/win32/utf16.h"

std::wstring FileSystemPath(std::string_view path) {
    const std::wstring wide = ToWide(path);
    if (wide.size() < MAX_PATH || wide.starts_with(L"\\\\?\\")) {
        return wide;
    }
    // The extended form is taken literally: relative parts, "." and ".." and forward slashes are
    // resolved first.
    const DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return wide;
    }
    std::wstring full(size, L'\0');
    full.resize(GetFullPathNameW(wide.c_str(), size, full.data(), nullptr));
    if (full.starts_with(L"\\\\")) {
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}
