#include "tests/win32/support/temp_folder.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/win32/utf16.h"

namespace {

// Paths go to the file system as UTF-16, so that every name works in every code page.
std::filesystem::path WidePath(const std::string& path) {
    return ToWide(path);
}

}  // namespace

TempFolder::TempFolder() {
    wchar_t base[MAX_PATH];
    GetTempPathW(std::size(base), base);
    // Under Wine test programs get the same process numbers run after run, and a folder that one
    // could not remove (a path inside longer than 260 characters, a file still open) would be
    // taken again with what it holds: the folder is one that this call made.
    static int made = 0;
    std::error_code error;
    do {
        folder_ = ToUtf8(base) + "quilmar-" + std::to_string(GetCurrentProcessId()) + "-" +
                  std::to_string(++made);
    } while (!std::filesystem::create_directory(WidePath(folder_), error) && !error);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(WidePath(folder_), ignored);
}

std::string TempFolder::Path(const std::string& name) const {
    return folder_ + "\\" + name;
}

std::string TempFolder::Write(const std::string& name, const std::string& content) const {
    const std::string path = Path(name);
    std::ofstream(WidePath(path), std::ios::binary) << content;
    return path;
}
