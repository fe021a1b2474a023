#include "runtime/start_files.h"

#include <windows.h>

#include "runtime/command_line.h"
#include "runtime/win32/utf16.h"

namespace {

std::vector<std::string> startFiles;

// The name resolved against the current directory. A name that cannot be resolved (an empty
// one) stays as given: opening it then tells the user what is wrong with it.
std::wstring FullPath(const std::wstring& name) {
    const DWORD size = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return name;
    }
    std::wstring path(size, L'\0');
    path.resize(GetFullPathNameW(name.c_str(), size, path.data(), nullptr));
    return path;
}

}  // namespace

void CaptureStartFiles() {
    std::vector<std::string> files;
    for (const std::string& name : CommandLineArguments()) {
        files.push_back(ToUtf8(FullPath(ToWide(name))));
    }
    startFiles = std::move(files);
}

std::vector<std::string> StartFiles() {
    return startFiles;
}
