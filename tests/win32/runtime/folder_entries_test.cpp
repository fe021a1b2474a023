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
#include "tests/win32/support/folder_link.h"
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
