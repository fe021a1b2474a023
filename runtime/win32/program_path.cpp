#include "runtime/win32/program_path.h"

#include <windows.h>

std::wstring ProgramPath() {
    // A path that fills the buffer may have been cut: the call is repeated with a larger one.
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    return path;
}
