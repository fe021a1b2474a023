#pragma once

#include <cstdint>
#include <string_view>

#include "app/result_row.h"

// Reads the row's file whole and gives the row its size, checksum, kind and status: OK or FAILED
// against the listed checksum (FAILED saying which related checksum the listed value is, from a
// second reading), computed when nothing was listed, unreadable with the system's reason; FAILED
// too when the file is broken as what it is (a stream with a bad section CRC). The
// reading is the Checker's file reading, with progress and stopUnit as for one file. Returns
// false when the user stopped it: the row is then stopped and nothing of it is kept.
bool ComputeRow(ResultRow& row, std::string_view stopUnit,
                void (*showProgress)(std::int32_t percent));
