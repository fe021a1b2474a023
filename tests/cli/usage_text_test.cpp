// The help's column of names: a short and a long name, a value after the name, and a name too
// wide for the column, which keeps two blanks before its help.
#include "cli/options/usage_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(UsageTextTest, EveryOptionsHelpStartsRightOfItsNames) {
    const char* lines[] = {
        "\n  -c, --check       read lines of either form from the FILEs and check each file named\n"
        "                    there, relative to the current directory (- is standard input):\n",
        "\n      --tag         write CRC-32/MPEG-2 (NAME) = CHECKSUM instead, which says the CRC\n",
        "\n      --crc VALUE   with --identify and one sample: its CRC, apart from the data; hex "
        "as\n",
        "\n      --hex DIGITS  checksum of the bytes that DIGITS spell",
        "\n      --ignore-missing  with --check, pass over listed files that do not exist\n",
        "\n      --endian big|little  the order of the 4 bytes, big by default\n",
        "\n  -o OUT            with --insert, the file to write (never the input); it appears\n",
        "\n  --tag not with --stm32; --check and --hex take none of these options\n"
        "\nTransport streams:\n      --ts          read each FILE",
        "\n      --trailer be|le  check that the last 4 bytes of each FILE hold the CRC-32/MPEG-2 "
        "of\n",
        "\n\n      --help        show this help and exit\n",
    };
    const std::string help = UsageText();
    for (const char* line : lines) {
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

}  // namespace
