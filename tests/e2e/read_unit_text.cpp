#include <cstdio>

#include "tests/e2e/checker_process.h"

// Prints the text of one unit of the running Checker window, so that a script that works the
// window through the X keyboard can check what it shows. Usage: read_unit_text UNIT_NAME
// (cmake/wine-run runs it in code page 936, in which the name arrives as the window stores it).
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_unit_text UNIT_NAME\n");
        return 2;
    }
    const int controlId = CheckerControlId(argv[1]);
    HWND window = FindCheckerWindow();
    HWND unit = window == nullptr || controlId == 0 ? nullptr : GetDlgItem(window, controlId);
    if (unit == nullptr) {
        std::fprintf(stderr, "no Checker window with that unit\n");
        return 1;
    }
    std::printf("%s\n", TextOf(unit).c_str());
    return 0;
}
