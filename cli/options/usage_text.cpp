#include "cli/options/usage_text.h"

#include "cli/options/option_table.h"

namespace {

constexpr std::string_view kSynopsis =
    "Usage: quilmar-crc [--tag] [FILE]...\n"
    "       quilmar-crc [--stm32 [--pad BYTE]] [--ihex | --srec | --elf] [--range START:END]\n"
    "                   [--fill BYTE] [--regions] [--tag] [FILE]...\n"
    "       quilmar-crc [firmware options] --insert ADDR|SYMBOL [--endian big|little] -o OUT FILE\n"
    "       quilmar-crc --compare [--base ADDRESS] [--range START:END] [--fill BYTE] IMAGE IMAGE\n"
    "       quilmar-crc --hex DIGITS\n"
    "       quilmar-crc (--related | --expect CHECKSUM) ([FILE]... | --hex DIGITS)\n"
    "       quilmar-crc --check [--quiet | --status] [--ignore-missing] [FILE]...\n"
    "       quilmar-crc --ts [--packet-size N] [--pid PID]... [--strict] [--json] [FILE]...\n"
    "                   [--pcr-limit 40|100] [--pid-timeout SECONDS] [--pts-limit MS]\n"
    "       quilmar-crc --section (FILE | --hex DIGITS | --base64 TEXT)\n"
    "       quilmar-crc --identify [--crc VALUE] [--json] (FILE | --hex DIGITS)...\n"
    "       quilmar-crc --trailer be|le [FILE]...\n"
    "Print the CRC-32/MPEG-2 checksum (polynomial 0x04C11DB7, start 0xFFFFFFFF, no reflection,\n"
    "no final inversion) of each FILE, as upper-case hex without leading zeros, two blanks and\n"
    "the name. With no FILE, or when FILE is -, read standard input.\n"
    "\n";

constexpr std::string_view kExitStatus =
    "\n"
    "Exit status: 0 if every checksum was printed (with --check and --expect: if every file\n"
    "matched), 1 if a file could not be read, a checksum did not match, a list line was\n"
    "improperly formatted, a firmware file was broken (its line is named), the STM32 words\n"
    "were not whole, OUT could not be written or the output could not be written, a table\n"
    "section's CRC did not verify, a file was no transport stream (with --strict: a section\n"
    "was incomplete or a check of priority 1 failed), 2 for a usage error or for hex or\n"
    "base64 input that is refused.\n";

// Where the help of every option starts, right of the column of names.
constexpr std::size_t kHelpColumn = 20;

// "  -c, --check", "      --hex DIGITS", "  -o OUT".
std::string NameColumn(const OptionRow& row) {
    std::string names = row.longName.empty() ? "  " + std::string(row.shortName)
                        : row.shortName.empty()
                            ? "      " + std::string(row.longName)
                            : "  " + std::string(row.shortName) + ", " + std::string(row.longName);
    if (!row.value.empty()) {
        names.append(" ").append(row.value);
    }
    // A name too long for the column keeps two blanks before its help.
    names.resize(std::max(names.size() + 2, kHelpColumn), ' ');
    return names;
}

// The row's help, its first line beside the names, the others under it.
std::string OptionHelp(const OptionRow& row) {
    std::string text = NameColumn(row);
    const std::string indent(kHelpColumn, ' ');
    std::string_view help = row.help;
    for (bool first = true; !help.empty(); first = false) {
        const std::size_t end = help.find('\n') + 1;
        text.append(first ? "" : indent).append(help.substr(0, end));
        help.remove_prefix(end);
    }
    return text;
}

}  // namespace

std::string UsageText() {
    std::string text(kSynopsis);
    for (const OptionSection& section : OptionSections()) {
        if (&section != &OptionSections().front()) {
            text += "\n";
        }
        if (!section.helpTitle.empty()) {
            text.append(section.helpTitle).append("\n");
        }
        for (const OptionRow& row : section.rows) {
            text += OptionHelp(row);
        }
        text += section.helpNote;
    }
    return text.append(kExitStatus);
}
