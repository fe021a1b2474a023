#include "runtime/start_files.h"

#include <windows.h>

#include <shellapi.h>

#include "runtime/win32/utf16.h"

namespace {

std::vector<std::string> startFiles;

// The name resolved against the current directory. A name that cannot be resolved (an empty
// one) stays as given: opening it then tells the user what is wrong with it.
std::wstring FullPath(const wchar_t* name) {
    const DWORD size = GetFullPathNameW(name, 0, nullptr, nullptr);
    if (size == 0) {
        return name;
    }
    std::wstring path(size, L'\0');
    path.resize(GetFullPathNameW(name, size, path.data(), nullptr));
    return path;
}

}  // namespace

void CaptureStartFiles() {
    // The command line is read as UTF-16, so every name arrives whatever the code page.
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return;
    }
    std::vector<std::string> files;
    // The first argument is the program itself.
    for (int index = 1; index < count; ++index) {
        files.push_back(ToUtf8(FullPath(arguments[index])));
    }
    LocalFree(arguments);
    startFiles = std::move(files);
}

std::vector<std::string> StartFiles() {
    return startFiles;
}
