#include <windows.h>

#include "runtime/files.h"
#include "runtime/win32/program_text.h"

bool IsFolder(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(ProgramTextToWide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
