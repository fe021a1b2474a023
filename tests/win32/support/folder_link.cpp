#include "tests/win32/support/folder_link.h"

#include <windows.h>

#include "runtime/win32/utf16.h"

namespace {

// Under Wine, the Unix name of an existing file or folder; empty on Windows.
std::wstring UnixName(const std::string& path) {
    using Converter = char* (*)(const wchar_t*);
    const auto converter = reinterpret_cast<Converter>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    return converter == nullptr ? std::wstring() : ToWide(converter(ToWide(path).c_str()));
}

// Starts a Unix program under Wine and waits until path exists or not, as wanted: Wine never
// signals the handle of a Unix process.
bool RunUnixUntil(std::wstring command, const std::string& path, bool exists) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int wait = 0; wait < 100; ++wait) {
        if ((GetFileAttributesW(ToWide(path).c_str()) != INVALID_FILE_ATTRIBUTES) == exists) {
            return true;
        }
        Sleep(100);
    }
    return false;
}

}  // namespace

FolderLink::FolderLink(const std::string& folder, const std::string& name,
                       const std::string& target)
    : path_(folder + "\\" + name), unixFolder_(UnixName(folder)) {
    if (unixFolder_.empty()) {
        made_ = CreateSymbolicLinkW(ToWide(path_).c_str(), ToWide(target).c_str(),
                                    SYMBOLIC_LINK_FLAG_DIRECTORY) != 0;
    } else {
        made_ = RunUnixUntil(
            L"Z:\\bin\\ln -s \"" + UnixName(target) + L"\" \"" + UnixPath() + L"\"", path_, true);
    }
}

FolderLink::~FolderLink() {
    if (unixFolder_.empty()) {
        RemoveDirectoryW(ToWide(path_).c_str());
    } else {
        RunUnixUntil(L"Z:\\bin\\rm \"" + UnixPath() + L"\"", path_, false);
    }
}

std::wstring FolderLink::UnixPath() const {
    return unixFolder_ + L"/" + ToWide(path_.substr(path_.find_last_of('\\') + 1));
}
