#include "formats/ts_pid_tables.h"

#include <algorithm>

PidTables::PidTables(std::uint16_t pid) {
    other_.pid = pid;
}

TableCounts& PidTables::CountsOf(std::uint8_t tableId, std::size_t& rowsLeft) {
    for (TableCounts& counts : listed_) {
        if (counts.tableId == tableId) {
            return counts;
        }
    }
    if (rowsLeft == 0 || folded_.test(tableId)) {
        folded_.set(tableId);
        other_.foldedIds = static_cast<std::uint16_t>(folded_.count());
        return other_;
    }
    --rowsLeft;
    TableCounts& counts = listed_.emplace_back();
    counts.pid = other_.pid;
    counts.tableId = tableId;
    return counts;
}

void PidTables::AppendTo(std::vector<TableCounts>& rows) const {
    const auto first = rows.insert(rows.end(), listed_.begin(), listed_.end());
    std::sort(first, rows.end(),
              [](const TableCounts& a, const TableCounts& b) { return a.tableId < b.tableId; });
    if (other_.foldedIds != 0) {
        rows.push_back(other_);
    }
}
