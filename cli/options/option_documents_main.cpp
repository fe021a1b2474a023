// quilmar-crc-documents completion|man-options: prints the bash completion or the man page's
// OPTIONS section as the option table says them, for the shipped files and the test that
// compares them with it.
#include <cstdio>
#include <string>
#include <string_view>

#include "cli/options/option_documents.h"

int main(int argc, char** argv) {
    const std::string_view which = argc == 2 ? argv[1] : "";
    std::string text;
    if (which == "completion") {
        text = BashCompletion();
    } else if (which == "man-options") {
        text = ManPageOptions();
    } else {
        std::fputs("usage: quilmar-crc-documents completion|man-options\n", stderr);
        return 2;
    }
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
