// quilmar-crc: prints the checksum the Checker shows, for files, standard input or hex digits,
// and checks files against lists of such checksums.
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/check_lists.h"
#include "cli/exit_status.h"
#include "cli/hex_argument.h"
#include "cli/identify_command.h"
#include "cli/input_checksum.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/section_check.h"
#include "cli/trailer_check.h"
#include "cli/ts_check.h"
#include "core/crc_engine.h"

#ifdef _WIN32
#include "runtime/win32/utf16.h"
#endif

namespace {

constexpr std::string_view kUsage =
    "Usage: quilmar-crc [--tag] [FILE]...\n"
    "       quilmar-crc [--stm32 [--pad BYTE]] [--ihex | --srec] [--range START:END]\n"
    "                   [--fill BYTE] [--tag] [FILE]...\n"
    "       quilmar-crc [firmware options] --insert ADDR [--endian big|little] -o OUT FILE\n"
    "       quilmar-crc --hex DIGITS\n"
    "       quilmar-crc (--related | --expect CHECKSUM) ([FILE]... | --hex DIGITS)\n"
    "       quilmar-crc --check [--quiet | --status] [--ignore-missing] [FILE]...\n"
    "       quilmar-crc --ts [--packet-size N] [--pid PID]... [--strict] [--json] [FILE]...\n"
    "       quilmar-crc --section (FILE | --hex DIGITS | --base64 TEXT)\n"
    "       quilmar-crc --identify [--crc VALUE] (FILE | --hex DIGITS)...\n"
    "       quilmar-crc --trailer be|le [FILE]...\n"
    "Print the CRC-32/MPEG-2 checksum (polynomial 0x04C11DB7, start 0xFFFFFFFF, no reflection,\n"
    "no final inversion) of each FILE, as upper-case hex without leading zeros, two blanks and\n"
    "the name. With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "      --tag         write CRC-32/MPEG-2 (NAME) = CHECKSUM instead, which says the CRC\n"
    "  -c, --check       read lines of either form from the FILEs and check each file named\n"
    "                    there, relative to the current directory (- is standard input):\n"
    "                    print NAME: OK or NAME: FAILED (the checksum in either case,\n"
    "                    leading zeros or not)\n"
    "      --quiet       with --check, print nothing for files that match\n"
    "      --status      with --check, print no results: the exit status says it\n"
    "      --ignore-missing  with --check, pass over listed files that do not exist\n"
    "      --hex DIGITS  checksum of the bytes that DIGITS spell, two digits (0-9, a-f, A-F)\n"
    "                    per byte; an odd count reads as if led by 0, and blanks may separate\n"
    "                    groups of digits when every group holds whole bytes (\"00 b0 0d\")\n"
    "      --related     print every related checksum, one per line: 8 hex digits, two\n"
    "                    blanks, the model (CRC-32/MPEG-2, CRC-32/MPEG-2 bytes reversed,\n"
    "                    CRC-32/BZIP2, CRC-32/ISO-HDLC, CRC-32/JAMCRC, STM32 words pad FF,\n"
    "                    STM32 words pad 00) and, for a file, two blanks and its name\n"
    "      --expect CHECKSUM  print NAME: OK or NAME: FAILED (OK or FAILED for --hex); a\n"
    "                    failure says which related checksum CHECKSUM is, if any. CHECKSUM is\n"
    "                    1 to 8 hex digits, optionally led by 0x, blanks between byte pairs\n"
    "                    allowed (\"03 76 E6 E7\")\n"
    "\n"
    "Firmware images:\n"
    "      --stm32       the STM32 CRC unit's value: the data as 32-bit little-endian words,\n"
    "                    each group of 4 bytes taken last byte first; a length that is not a\n"
    "                    multiple of 4 is an error unless --pad says how the firmware pads it\n"
    "      --pad BYTE    with --stm32, the byte (hex, FF or 00) that fills the last word\n"
    "      --ihex        FILE is Intel HEX: checksum the memory image it describes, from its\n"
    "                    lowest to one past its highest written address\n"
    "      --srec        FILE is Motorola S-records, read the same way\n"
    "      --range START:END  checksum addresses START to END, END exclusive (hex with 0x,\n"
    "                    or decimal; for other files, offsets); data outside is left out\n"
    "      --fill BYTE   the byte for every address of the span the file does not write\n"
    "                    (hex, default FF); a line on standard error tells what was filled\n"
    "      --insert ADDR  write the input to OUT in its own format with the checksum stored\n"
    "                    at ADDR in 4 bytes, outside the checksummed span; for a binary file\n"
    "                    ADDR is an offset, and end means right after the last byte; bytes\n"
    "                    between the image's end and ADDR are the fill byte\n"
    "      --endian big|little  the order of the 4 bytes, big by default\n"
    "  -o OUT            with --insert, the file to write (never the input); it appears\n"
    "                    whole or not at all; - writes the image to standard output and\n"
    "                    the checksum line to standard error\n"
    "  --expect and --related work on the selected image (--related not with --stm32);\n"
    "  --tag not with --stm32; --check and --hex take none of these options\n"
    "\n"
    "Transport streams:\n"
    "      --ts          read each FILE as an MPEG transport stream and check the CRC of every\n"
    "                    table section on its table PIDs (PAT, CAT, TSDT, NIT, SDT/BAT, EIT,\n"
    "                    RST, TDT/TOT, 0x1FFB, the PMTs the PAT names and the streams of\n"
    "                    sections the PMTs declare): the packets, a table of the sections per\n"
    "                    PID and table, each bad section (the first 10 per PID), and\n"
    "                    NAME: OK or NAME: FAILED\n"
    "      --packet-size N  the packets are N bytes (188, 192 or 204) instead of as the sync\n"
    "                    bytes show\n"
    "      --pid PID     check the sections on PID too (hex with 0x, or decimal); repeatable\n"
    "      --strict      fail on incomplete sections too\n"
    "      --json        print one JSON document instead of the lines\n"
    "      --section     check one table section: FILE holds it, or --hex DIGITS or\n"
    "                    --base64 TEXT spell it; prints its table, length and CRC, then OK or\n"
    "                    FAILED\n"
    "      --base64 TEXT  with --section, the section in base64\n"
    "\n"
    "Which CRC is this?\n"
    "      --identify    each FILE and each --hex DIGITS is a sample of data with its 32-bit\n"
    "                    CRC: try the 12 CRC-32 models of the catalogue and the other models\n"
    "                    of polynomial 0x04C11DB7 (start 0 or FFFFFFFF, reflected or not,\n"
    "                    inverted or not), the CRC in the last or first 4 bytes, big- or\n"
    "                    little-endian, over all other bytes or all but the first 1 to 16, as\n"
    "                    bytes or as 16- or 32-bit words with their bytes swapped; print every\n"
    "                    combination that fits all samples, simplest first, and how many were\n"
    "                    tried; exit status 1 when none fits\n"
    "      --crc VALUE   with --identify and one sample: its CRC, apart from the data; hex as\n"
    "                    --expect reads it, or decimal with 9 or 10 digits (000012345 is 12345)\n"
    "      --trailer be|le  check that the last 4 bytes of each FILE hold the CRC-32/MPEG-2 of\n"
    "                    the bytes before them, big- or little-endian: NAME: OK or NAME: FAILED\n"
    "                    (computed X, stored Y), and why on standard error as with --expect\n"
    "\n"
    "      --help        show this help and exit\n"
    "      --version     show the version and exit\n"
    "\n"
    "Exit status: 0 if every checksum was printed (with --check and --expect: if every file\n"
    "matched), 1 if a file could not be read, a checksum did not match, a list line was\n"
    "improperly formatted, a firmware file was broken (its line is named), the STM32 words\n"
    "were not whole, OUT could not be written or the output could not be written, a table\n"
    "section's CRC did not verify, a file was no transport stream (with --strict: a section\n"
    "was incomplete), 2 for a usage error or for hex or base64 input that is refused.\n";

ExitStatus UsageError(const std::string& message) {
    ReportMessage(message + "\nTry 'quilmar-crc --help'.");
    return ExitStatus::kUsage;
}

ExitStatus RunOnHex(const Options& options) {
    const HexDigits decoded = DecodeHexDigits(*options.hexDigits);
    if (decoded.problem != HexProblem::kNone) {
        return UsageError(DescribeHexProblem(*options.hexDigits, decoded));
    }
    return ChecksumHexBytes(options, decoded.bytes);
}

ExitStatus Run(const std::vector<std::string>& args) {
    const std::variant<Options, UsageProblem> parsed = ParseOptions(args);
    if (const auto* problem = std::get_if<UsageProblem>(&parsed)) {
        return UsageError(problem->message);
    }
    const Options& options = std::get<Options>(parsed);
    if (options.help) {
        PrintOut(kUsage);
        return ExitStatus::kOk;
    }
    if (options.version) {
        // The checksum code that this CPU runs, of every kind, for bug reports and benchmarks.
        PrintOut("quilmar-crc " QUILMAR_VERSION " (" + LiveCrcPaths() + ")\n");
        return ExitStatus::kOk;
    }
    if (options.ts) {
        return CheckTransportStreams(options);
    }
    if (options.section) {
        return CheckSection(options);
    }
    if (options.identify) {
        return IdentifyCrcOfSamples(options);
    }
    if (options.trailerLittleEndian) {
        return CheckTrailers(options);
    }
    if (options.hexDigits) {
        return RunOnHex(options);
    }
    if (options.check) {
        return OkIf(CheckLists(options));
    }
    return ChecksumFiles(options);
}

// Memory that runs out where no input is to blame ends the program with a reason, not a crash.
int RunAndFinish(const std::vector<std::string>& args) {
    ExitStatus status = ExitStatus::kFailed;
    try {
        status = Run(args);
    } catch (const std::bad_alloc&) {
        ReportMessage("not enough memory");
    }
    FinishOutput();
    return static_cast<int>(status);
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over as UTF-16 (the entry that -municode selects), so that every
// name arrives whole, whatever the code page.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(ToUtf8(argv[i]));
    }
    return RunAndFinish(args);
}
#else
int main(int argc, char** argv) {
    return RunAndFinish({argv + 1, argv + argc});
}
#endif
