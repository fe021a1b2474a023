#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/result_row.h"

// A checksum list opened to be verified: the lines quilmar-crc reads and writes
// (formats/checksum_list.h).

// Whether the path names a list by its extension (kListExtension), case aside.
bool IsChecksumList(std::string_view path);

struct ListRows {
    std::vector<ResultRow> rows;
    int malformed = 0;          // lines that are no checksum line
    std::string failureReason;  // why the list could not be read, else empty
};

// A row for every listed file, waiting with its listed checksum, named as the list names it
// and found relative to the list's folder ('/' taken as '\'); a listed file that the folder does
// not hold is missing at once. Every other file under the list's folder, the list itself aside,
// is a row not in the list; the folder's skipped links and unreadable folders are rows too.
// Names compare case aside, as Windows compares them.
ListRows RowsOfList(std::string_view listPath);
