#include "cli/open_file.h"

#ifdef _WIN32
#include "runtime/win32/utf16.h"

std::FILE* OpenForReading(const std::string& name) {
    return _wfopen(ToWide(name).c_str(), L"rb");
}
#else
std::FILE* OpenForReading(const std::string& name) {
    return std::fopen(name.c_str(), "rb");
}
#endif
