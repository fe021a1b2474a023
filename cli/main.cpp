// quilmar-crc: prints the checksum the Checker shows, for files, standard input or hex digits.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/binary_stdin.h"
#include "cli/hex_digits.h"
#include "cli/stream_checksum.h"
#include "core/crc32.h"
#include "core/crc_engine.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

constexpr std::string_view kUsage =
    "Usage: quilmar-crc [FILE]...\n"
    "       quilmar-crc --hex DIGITS\n"
    "Print the CRC-32/MPEG-2 checksum (polynomial 0x04C11DB7, start 0xFFFFFFFF, no reflection,\n"
    "no final inversion) of each FILE, as upper-case hex without leading zeros, two blanks and\n"
    "the name. With no FILE, or when FILE is -, read standard input.\n"
    "\n"
    "  --hex DIGITS  checksum of the bytes that DIGITS spell, two digits per byte;\n"
    "                digits are 0-9 and A-F (upper case), an odd count reads as if led by 0\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "Exit status: 0 if every checksum was printed, 1 if a file could not be read,\n"
    "2 for a usage error or an invalid hex digit.\n";

void PrintLine(std::uint32_t crc, std::string_view name) {
    std::printf("%s  %.*s\n", FormatChecksum(crc).c_str(), static_cast<int>(name.size()),
                name.data());
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "quilmar-crc: %s\nTry 'quilmar-crc --help'.\n", message.c_str());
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
    std::printf("%s\n", FormatChecksum(CrcUpdate(kCrcStart, decoded.bytes)).c_str());
    return kExitOk;
}

// Prints the checksum line of one file; returns false after reporting why it failed.
bool ChecksumFile(const std::string& name) {
    const bool isStdin = name == "-";
    std::FILE* stream = isStdin ? stdin : std::fopen(name.c_str(), "rb");
    if (stream == nullptr) {
        std::fprintf(stderr, "quilmar-crc: %s: %s\n", name.c_str(), std::strerror(errno));
        return false;
    }
    if (isStdin) {
        SetStdinBinary();
    }
    const StreamChecksum result = ChecksumOfStream(stream);
    if (!isStdin) {
        std::fclose(stream);
    }
    if (!result.error.empty()) {
        std::fprintf(stderr, "quilmar-crc: %s: %s\n", name.c_str(), result.error.c_str());
        return false;
    }
    PrintLine(result.crc, name);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--hex") {
        return ChecksumHex(args[1]);
    }
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            files.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help") {
            std::fputs(kUsage.data(), stdout);
            return kExitOk;
        } else if (arg == "--version") {
            // The checksum code that this CPU runs, for bug reports and benchmarks.
            const std::string_view path = CrcPathName(ActiveCrcPath());
            std::printf("quilmar-crc %s (%.*s)\n", QUILMAR_VERSION, static_cast<int>(path.size()),
                        path.data());
            return kExitOk;
        } else if (arg == "--hex") {
            return UsageError("--hex comes first and takes exactly one argument");
        } else {
            return UsageError("unknown option '" + arg + "'");
        }
    }
    if (files.empty()) {
        files.push_back("-");
    }
    int status = kExitOk;
    for (const std::string& name : files) {
        if (!ChecksumFile(name)) {
            status = kExitUnreadable;
        }
    }
    return status;
}
