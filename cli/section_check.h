#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cli/exit_status.h"
#include "cli/options.h"

// quilmar-crc --section: the CRC of one table section, given as hex digits (--hex), as base64
// (--base64) or as a file that holds it.
ExitStatus CheckSection(const Options& options);

// What --section says of the bytes given: lines about the section, and whether its CRC verified.
struct SectionFindings {
    std::string lines;
    std::string verdict;  // "OK", "OK (no CRC)", or "FAILED" and why
    bool passed = false;
};

SectionFindings ExamineSection(std::span<const std::uint8_t> bytes);
