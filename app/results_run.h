#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "app/result_row.h"

// Computes every waiting row in order (ComputeRow), handing each finished one to rowDone as it
// finishes. A click on stopUnit, or rowDone returning false, stops the run: what is done stays,
// the row being read and those after it are stopped. Once the run ends, however it ends, the rows
// are sorted most urgent first. Returns false when it was stopped.
bool RunResults(std::vector<ResultRow>& rows, std::string_view stopUnit,
                const std::function<bool(const ResultRow& row)>& rowDone,
                void (*showProgress)(std::int32_t percent));
