#include "formats/ts_report.h"

TableCounts Totals(const StreamReport& report) {
    TableCounts totals;
    for (const TableCounts& table : report.tables) {
        totals.sections += table.sections;
        totals.crcOk += table.crcOk;
        totals.crcBad += table.crcBad;
        totals.noCrc += table.noCrc;
        totals.incomplete += table.incomplete;
    }
    return totals;
}
