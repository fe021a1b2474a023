#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "cli/options/command.h"
#include "cli/options/firmware_options.h"
#include "cli/options/live_options.h"
#include "cli/options/stream_options.h"

// What quilmar-crc was asked to do, read from its arguments in one place (cli/options.cpp):
// a new option is one field here and one row in the option table (cli/option_table.cpp) that
// names its parser, its help and the commands that take it. The firmware image options are
// among them (cli/firmware_options.h), and so are the transport stream options
// (cli/stream_options.h) and those of live streams (cli/live_options.h).
struct Options : FirmwareOptions, StreamOptions, LiveOptions {
    Command command = Command::kChecksum;
    bool quiet = false;          // --check: nothing for the files that match
    bool status = false;         // --check: nothing at all, the exit status says it
    bool ignoreMissing = false;  // --check: a listed file that does not exist is no failure
    bool tag = false;            // lines that name their CRC: "CRC-32/MPEG-2 (NAME) = CRC"
    bool related = false;        // every related checksum of each input
    std::optional<std::uint32_t> expected;  // --expect CHECKSUM: compare each input with it
    std::vector<std::string> hex;           // every --hex DIGITS, exactly as given
    std::vector<std::string> files;         // "-" when none was named (not with --hex or --base64)
    std::optional<std::uint32_t> crcApart;  // --crc VALUE: the one sample's CRC, apart from it
    bool trailerLittleEndian = false;       // --trailer le: the stored CRC is little-endian
};

// A usage error: what is wrong with the arguments, for "quilmar-crc: MESSAGE".
struct UsageProblem {
    std::string message;
};

// Reads the arguments after the program's name. Options and names may come in any order;
// "--" ends the options, "-" is a name (standard input). A long option's value follows it as
// the next argument or after '=' ("--hex=0A"). --help and --version win over everything
// after them.
std::variant<Options, UsageProblem> ParseOptions(const std::vector<std::string>& args);
