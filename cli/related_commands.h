#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/related_checksums.h"

// quilmar-crc --related and --expect, over files ("-" for standard input) or the bytes that
// --hex spells; each input is read once, whatever is computed over it. The functions return
// the exit status: 0 when every input was read (and, with --expect, matched), else 1.

// The lines of --related for one input: suffix is "" for hex bytes, "  NAME" for a file.
void PrintRelated(const RelatedChecksums& sums, const std::string& suffix);

// One line per related checksum, in list order: 8 upper-case hex digits, two blanks, the
// model's name and, for a file, two blanks and its name.
int PrintRelatedOfHex(std::span<const std::uint8_t> bytes);
int PrintRelatedOfFiles(const std::vector<std::string>& files);

// "OK" or "FAILED" for the hex bytes, "NAME: OK" or "NAME: FAILED" for each file; a failure
// is explained on standard error (cli/mismatch_explanation.h), the hex bytes under the name
// "hex digits".
int ExpectOfHex(std::span<const std::uint8_t> bytes, std::uint32_t expected);
int ExpectOfFiles(const std::vector<std::string>& files, std::uint32_t expected);
