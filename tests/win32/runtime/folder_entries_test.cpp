#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/folder_entries.h"
#include "runtime/win32/long_path.h"
#include "runtime/win32/utf16.h"
#include "tests/win32/support/temp_folder.h"

namespace {

// What the listing says of each entry, by name.
std::map<std::string, std::string> Described(const FolderListing& listing) {
    std::map<std::string, std::string> described;
    for (const FolderEntry& entry : listing.entries) {
        const char* kinds[] = {"file", "folder", "junction", "folder link"};
        described[entry.name] =
            std::string(kinds[static_cast<int>(entry.kind)]) +
            (entry.kind == EntryKind::kFile ? " " + std::to_string(entry.size) : "") +
            (entry.hiddenOrSystem ? " hidden" : "");
    }
    return described;
}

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

// A symbolic link named name in folder to the folder target, for the time of a test. Wine 8
// makes none itself (CreateSymbolicLinkW does nothing) but shows a Unix one as Windows shows a
// link, so there ln makes it and rm removes it, before the folder's removal would follow it.
class FolderLink {
  public:
    FolderLink(const std::string& folder, const std::string& name, const std::string& target)
        : path_(folder + "\\" + name), unixFolder_(UnixName(folder)) {
        if (unixFolder_.empty()) {
            made_ = CreateSymbolicLinkW(ToWide(path_).c_str(), ToWide(target).c_str(),
                                        SYMBOLIC_LINK_FLAG_DIRECTORY) != 0;
        } else {
            made_ = RunUnixUntil(
                L"Z:\\bin\\ln -s \"" + UnixName(target) + L"\" \"" + UnixPath() + L"\"", path_,
                true);
        }
    }
    FolderLink(const FolderLink&) = delete;
    FolderLink& operator=(const FolderLink&) = delete;
    ~FolderLink() {
        if (unixFolder_.empty()) {
            RemoveDirectoryW(ToWide(path_).c_str());
        } else {
            RunUnixUntil(L"Z:\\bin\\rm \"" + UnixPath() + L"\"", path_, false);
        }
    }

    bool Made() const { return made_; }

  private:
    std::wstring UnixPath() const {
        return unixFolder_ + L"/" + ToWide(path_.substr(path_.find_last_of('\\') + 1));
    }

    std::string path_;
    std::wstring unixFolder_;
    bool made_ = false;
};

void MakeFolder(const std::string& path) {
    ASSERT_TRUE(CreateDirectoryW(FileSystemPath(path).c_str(), nullptr)) << path;
}

TEST(ListFolder, TellsFilesFoldersAndLinksApartWithoutFollowingThem) {
    const TempFolder folder;
    folder.Write("数据 ✓.bin", "123456789");
    folder.Write("隐藏.bin", "");
    SetFileAttributesW(ToWide(folder.Path("隐藏.bin")).c_str(), FILE_ATTRIBUTE_HIDDEN);
    MakeFolder(folder.Path("子"));
    MakeFolder(folder.Path("子\\孙"));
    const FolderLink link(folder.Path(""), "链", folder.Path("子"));
    ASSERT_TRUE(link.Made());

    const FolderListing listing = ListFolder(folder.Path(""));

    EXPECT_EQ(listing.failureReason, "");
    EXPECT_EQ(Described(listing), (std::map<std::string, std::string>{{"数据 ✓.bin", "file 9"},
                                                                      {"隐藏.bin", "file 0 hidden"},
                                                                      {"子", "folder"},
                                                                      {"链", "folder link"}}));
}

TEST(ListFolder, ReachesFoldersBeyondTheOldPathLimit) {
    const TempFolder folder;
    std::string deep = folder.Path("");
    while (deep.size() < 300) {
        deep += "\\" + std::string(40, 'd');
        MakeFolder(deep);
    }
    const std::string file = deep + "\\深.bin";
    {
        const HANDLE handle = CreateFileW(FileSystemPath(file).c_str(), GENERIC_WRITE, 0, nullptr,
                                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        CloseHandle(handle);
    }

    EXPECT_EQ(Described(ListFolder(deep)),
              (std::map<std::string, std::string>{{"深.bin", "file 0"}}));
    EXPECT_NE(ListFolder(deep + "\\无").failureReason, "");
}

}  // namespace
