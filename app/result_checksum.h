#pragma once

#include <cstdint>
#include <vector>

#include "app/result_row.h"

// The rows of a run computed on the worker of RunWork (runtime/file_work.h), one after the other,
// their files read with the shared reader (runtime/input_reading.h) through one chunk for the
// whole run.
class RowComputer {
  public:
    RowComputer();

    // Reads the row's file whole and gives the row its size, checksum, kind and status: OK or
    // FAILED against the listed checksum (FAILED saying which related checksum the listed value
    // is, from a second reading), computed when nothing was listed, unreadable with the system's
    // reason; FAILED too when the file is broken as what it is (a stream with a bad section CRC).
    // Returns false when the work was asked to stop (ContinueWork): the row is then stopped and
    // nothing of it is kept.
    bool Compute(ResultRow& row);

  private:
    std::vector<std::uint8_t> chunk_;
};
