#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/result_row.h"

// Sorting the rows and counting them, for the results window's list and its status line.

enum class ResultColumn { kName, kSize, kChecksum, kStatus, kKind };

// Sorts by the column, ties keeping their order; by status, the most urgent come first when
// ascending. Names compare folder by folder, case aside, as Explorer sorts them.
void SortRows(std::vector<ResultRow>& rows, ResultColumn column, bool ascending);

struct ResultCounts {
    int total = 0;
    int done = 0;            // every row but those waiting
    std::int64_t bytes = 0;  // of the files computed
    int failed = 0;
    int unreadable = 0;
    int missing = 0;
    int notInList = 0;
    int skipped = 0;
    int hiddenOrSystem = 0;
};

ResultCounts CountRows(std::span<const ResultRow> rows);
