#include "tests/win32/support/temp_folder.h"

#include <windows.h>

#include <filesystem>
#include <fstream>

TempFolder::TempFolder() {
    char base[MAX_PATH];
    GetTempPathA(sizeof base, base);
    static int made = 0;
    folder_ = std::string(base) + "quilmar-" + std::to_string(GetCurrentProcessId()) + "-" +
              std::to_string(++made);
    std::filesystem::create_directories(folder_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TempFolder::Path(const std::string& name) const {
    return folder_ + "\\" + name;
}

std::string TempFolder::Write(const std::string& name, const std::string& content) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << content;
    return path;
}
