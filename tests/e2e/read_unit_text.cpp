#include <cstdio>

#include "runtime/win32/utf16.h"
#include "tests/e2e/checker_process.h"

// Prints the text of one unit of the running Checker window in UTF-8, so that a script that
// works the window through the X keyboard can check what it shows. Usage: read_unit_text
// UNIT_NAME. The name arrives as UTF-16 (wmain), whatever the code page.
int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_unit_text UNIT_NAME\n");
        return 2;
    }
    const int controlId = CheckerControlId(ToUtf8(argv[1]));
    HWND window = FindCheckerWindow();
    HWND unit = window == nullptr || controlId == 0 ? nullptr : GetDlgItem(window, controlId);
    if (unit == nullptr) {
        std::fprintf(stderr, "no Checker window with that unit\n");
        return 1;
    }
    std::printf("%s\n", TextOf(unit).c_str());
    return 0;
}
