#pragma once

#include <string>
#include <vector>

// quilmar-crc --check. Reads each list of checksum lines (cli/checksum_line.h), "-" meaning
// standard input, computes every file named there (relative to the current directory) and
// prints "NAME: OK" (unless quiet), "NAME: FAILED", or "NAME: FAILED open or read" with the
// reason on standard error. Improperly formatted lines, unreadable files and mismatches are
// counted and reported on standard error after each list.
// Returns true when every listed file matched and every line of every list was understood.
bool CheckLists(const std::vector<std::string>& lists, bool quiet);
