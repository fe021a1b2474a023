#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One line of a checksum list, as quilmar-crc prints it: "CHECKSUM  NAME", or with --tag
// "CRC-32/MPEG-2 (NAME) = CHECKSUM", which says which CRC the list holds.
struct ChecksumLine {
    std::uint32_t crc = 0;
    std::string name;
};

// The line that lists a file, without its line break. A name that holds a line feed or a
// carriage return, or a backslash where names may hold one (backslashInNames), is written
// escaped as other checksum tools write it: the line starts with a backslash, and the name has
// "\\", "\n" and "\r" in their place. Where the backslash separates folders, as on Windows,
// the system's names hold none of these and are written as given: "376E6E7  C:\fw\a.bin".
std::string FormatChecksumLine(std::uint32_t crc, std::string_view name, bool tagged,
                               bool backslashInNames);

// The name as a line of results shows it ("NAME: OK"): escaped as above when it holds a line
// feed or a carriage return, which would otherwise forge lines of their own; as it is
// otherwise, so that Windows paths read as they are.
std::string ShownName(std::string_view name);

// Reads a line without its line break, in either form above, escaped or not, whichever system
// wrote it: a line written as given never starts with a backslash. The checksum is 1 to 8 hex
// digits in either case (with or without leading zeros); before the name of an untagged line
// stand two blanks, a blank and a '*', or a single blank, as other checksum tools write them.
// Anything else is improperly formatted: nullopt; so are a name that holds a NUL byte, which no
// file name can, an escape other than the three above, and a tag other than CRC-32/MPEG-2.
std::optional<ChecksumLine> ParseChecksumLine(std::string_view line);
