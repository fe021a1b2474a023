#pragma once

// What one run of quilmar-crc does. The first mode option chooses it (--check, --ts, --section,
// --identify, --trailer, --compare); without one, --hex asks for the checksum of its digits and
// anything else for the checksum of files.
enum class Command {
    kChecksum,
    kHex,
    kCheck,
    kTs,
    kSection,
    kIdentify,
    kTrailer,
    kCompare,
    kHelp,
    kVersion,
};
