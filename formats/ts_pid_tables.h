#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "formats/ts_report.h"

// The section counts of one PID, a row per table id while the stream has room for rows, then one
// row of the other table ids: a hostile stream can carry 256 table ids on each of 8,192 PIDs.
class PidTables {
  public:
    explicit PidTables(std::uint16_t pid);

    // The row that counts the sections of tableId. rowsLeft is the stream's room for listed
    // rows: a table id first seen once it is 0 is folded into the row of the other table ids.
    TableCounts& CountsOf(std::uint8_t tableId, std::size_t& rowsLeft);

    // Adds the rows, by table id, then the row of the other table ids if there is one.
    void AppendTo(std::vector<TableCounts>& rows) const;

  private:
    std::vector<TableCounts> listed_;
    std::bitset<256> folded_;  // the table ids that the other row counts
    TableCounts other_;
};
