#pragma once

#include <string>
#include <vector>

#include "app/result_row.h"
#include "app/results_texts.h"

// Each row as the results window shows its name and status: "a.bin OK".
inline std::vector<std::string> RowStatuses(const std::vector<ResultRow>& rows) {
    std::vector<std::string> statuses;
    for (const ResultRow& row : rows) {
        statuses.push_back(row.name + " " + StatusText(row));
    }
    return statuses;
}
