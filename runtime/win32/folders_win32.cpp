#include <windows.h>

#include "runtime/files.h"
#include "runtime/win32/utf16.h"

bool IsFolder(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(ToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
