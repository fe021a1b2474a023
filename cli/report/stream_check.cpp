#include "cli/report/stream_check.h"

bool StreamCheck::Passed(bool strict) const {
    if (!report) {
        return false;
    }
    const TableCounts totals = Totals(*report);
    return totals.crcBad == 0 &&
           (!strict || (totals.incomplete == 0 && report->checks.PriorityOneErrors() == 0));
}
