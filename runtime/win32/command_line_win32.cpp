#include <windows.h>

#include <shellapi.h>

#include "runtime/command_line.h"
#include "runtime/win32/utf16.h"

std::vector<std::string> CommandLineArguments() {
    // Read as UTF-16, so every name arrives whatever the code page.
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return {};
    }
    std::vector<std::string> result;
    // The first argument is the program itself.
    for (int index = 1; index < count; ++index) {
        result.push_back(ToUtf8(arguments[index]));
    }
    LocalFree(arguments);
    return result;
}
