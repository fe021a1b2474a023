// quilmar-crc: prints the checksum the Checker shows, for files, standard input or hex digits,
// and checks files against lists of such checksums.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/check_lists.h"
#include "cli/firmware_checksum.h"
#include "cli/firmware_options.h"
#include "cli/hex_digits.h"
#include "cli/output.h"
#include "cli/stream_checksum.h"
#include "core/crc32.h"
#include "core/crc_engine.h"

#ifdef _WIN32
#include "runtime/win32/utf16.h"
#endif

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: quilmar-crc [FILE]...\n"
    "       quilmar-crc --hex DIGITS\n"
    "       quilmar-crc --check [--quiet] [FILE]...\n"
    "Print the CRC-32/MPEG-2 checksum (polynomial 0x04C11DB7, start 0xFFFFFFFF, no reflection,\n"
    "no final inversion) of each FILE, as upper-case hex without leading zeros, two blanks and\n"
    "the name. With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  -c, --check       read lines of that form from the FILEs and check each file named\n"
    "                    there, relative to the current directory: print NAME: OK or\n"
    "                    NAME: FAILED (the checksum in either case, leading zeros or not)\n"
    "      --quiet       with --check, print nothing for files that match\n"
    "      --hex DIGITS  checksum of the bytes that DIGITS spell, two digits per byte;\n"
    "                    digits are 0-9 and A-F (upper case), an odd count reads as if led by 0\n"
    "      --help        show this help and exit\n"
    "      --version     show the version and exit\n"
    "\n"
    "Exit status: 0 if every checksum was printed (with --check: if every listed file\n"
    "matched), 1 if a file could not be read, a checksum did not match, a list line was\n"
    "improperly formatted or the output could not be written, 2 for a usage error or an\n"
    "invalid hex digit.\n";

int UsageError(const std::string& message) {
    PrintErr("quilmar-crc: " + message + "\nTry 'quilmar-crc --help'.\n");
    return kExitUsage;
}

// Shows a rejected byte as itself when printable, otherwise as \xNN.
std::string Describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    char text[8];
    std::snprintf(text, sizeof text, byte >= 0x20 && byte < 0x7F ? "'%c'" : "\\x%02X", byte);
    return text;
}

int ChecksumHex(std::string_view digits) {
    if (digits.empty()) {
        return UsageError("--hex needs at least one digit");
    }
    const HexDigits decoded = DecodeHexDigits(digits);
    if (decoded.badPosition != 0) {
        return UsageError("invalid hex digit " + Describe(digits[decoded.badPosition - 1]) +
                          " at position " + std::to_string(decoded.badPosition) +
                          " (digits are 0-9 and A-F)");
    }
    PrintOut(FormatChecksum(CrcUpdate(kCrcStart, decoded.bytes)) + "\n");
    return kExitOk;
}

// Prints one checksum line per file; the files that cannot be read are reported and skipped.
int ChecksumFiles(const std::vector<std::string>& files) {
    int status = kExitOk;
    for (const std::string& name : files) {
        const StreamChecksum result = ChecksumOfFile(name);
        if (result.error.empty()) {
            PrintOut(FormatChecksum(result.crc) + "  " + name + "\n");
        } else {
            PrintErr("quilmar-crc: " + name + ": " + result.error + "\n");
            status = kExitFailed;
        }
    }
    return status;
}

int Run(const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "--hex") {
        return ChecksumHex(args[1]);
    }
    std::vector<std::string> files;
    bool check = false;
    bool quiet = false;
    bool optionsEnded = false;
    FirmwareOptions firmware;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "-c" || arg == "--check") {
            check = true;
        } else if (arg == "--quiet") {
            quiet = true;
        } else if (arg == "--help") {
            PrintOut(kUsage);
            return kExitOk;
        } else if (arg == "--version") {
            // The checksum code that this CPU runs, for bug reports and benchmarks.
            PrintOut("quilmar-crc " QUILMAR_VERSION " (" +
                     std::string(CrcPathName(ActiveCrcPath())) + ")\n");
            return kExitOk;
        } else if (arg == "--hex") {
            return UsageError("--hex comes first and takes exactly one argument");
        } else if (TakeFirmwareOption(args, i, firmware, error)) {
            if (!error.empty()) {
                return UsageError(error);
            }
        } else {
            return UsageError("unknown option '" + arg + "'");
        }
    }
    if (quiet && !check) {
        return UsageError("--quiet is only meaningful with --check");
    }
    if (files.empty()) {
        files.push_back("-");
    }
    if (check) {
        if (firmware.Any()) {
            return UsageError("--check reads checksum lists: it takes no firmware image options");
        }
        return CheckLists(files, quiet) ? kExitOk : kExitFailed;
    }
    if (firmware.Any()) {
        if (const std::string error = CheckFirmwareOptions(firmware, files.size());
            !error.empty()) {
            return UsageError(error);
        }
        return ChecksumFirmware(files, firmware);
    }
    return ChecksumFiles(files);
}

int RunAndFinish(const std::vector<std::string>& args) {
    const int status = Run(args);
    FinishOutput();
    return status;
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
