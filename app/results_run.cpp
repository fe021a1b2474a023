#include "app/results_run.h"

#include "app/result_checksum.h"
#include "app/result_rows.h"

bool RunResults(std::vector<ResultRow>& rows, std::string_view stopUnit,
                const std::function<void(const ResultRow& row)>& rowDone,
                void (*showProgress)(std::int32_t percent)) {
    bool going = true;
    for (ResultRow& row : rows) {
        if (row.status != RowStatus::kWaiting) {
            continue;
        }
        if (!going) {
            row.status = RowStatus::kStopped;
            continue;
        }
        going = ComputeRow(row, stopUnit, showProgress);
        rowDone(row);
    }
    SortRows(rows, ResultColumn::kStatus, true);
    return going;
}
