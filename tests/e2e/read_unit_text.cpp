#include <cstdio>
#include <cstdlib>

#include "tests/e2e/checker_process.h"

// Prints the text of one unit of the running Checker window, so that a script that works the
// window through the X keyboard can check what it shows. Usage: read_unit_text CONTROL_ID
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: read_unit_text CONTROL_ID\n");
        return 2;
    }
    HWND window = FindWindowA(nullptr, kCheckerTitle);
    HWND unit = window == nullptr ? nullptr : GetDlgItem(window, std::atoi(argv[1]));
    if (unit == nullptr) {
        std::fprintf(stderr, "no Checker window with that unit\n");
        return 1;
    }
    std::printf("%s\n", TextOf(unit).c_str());
    return 0;
}
