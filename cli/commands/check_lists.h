#pragma once

#include <string>
#include <vector>

#include "cli/options/options.h"

// quilmar-crc --check. Reads each list of checksum lines (formats/checksum_line.h) line by line,
// "-" meaning standard input, computes every file named there (relative to the current
// directory; a listed "-" is standard input too) and prints "NAME: OK" (unless --quiet),
// "NAME: FAILED", or "NAME: FAILED open or read" with the reason on standard error.
// Improperly formatted lines, unreadable files and mismatches are counted and reported on
// standard error after each list; --status prints none of it, only the reasons why a list or a
// file could not be read at all. --ignore-missing passes over listed files that do not exist,
// and a list where no file was then verified fails.
// Returns true when every listed file matched and every line of every list was understood.
bool CheckLists(const Options& options);
