#include <windows.h>

#include "runtime/files.h"
#include "runtime/win32/long_path.h"

bool IsFolder(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(FileSystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
