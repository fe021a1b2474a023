#include "app/results_run.h"

#include "app/result_checksum.h"
#include "app/result_rows.h"

bool RunResults(std::vector<ResultRow>& rows, std::string_view stopUnit,
                const std::function<bool(const ResultRow& row)>& rowDone,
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
        going = rowDone(row) && going;
    }
    SortRows(rows, ResultColumn::kStatus, true);
    return going;
}
