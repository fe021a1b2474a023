#pragma once

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "app/result_row.h"

// Computes every waiting row in order (RowComputer) on one worker for the whole run, while the
// window stays live. About every tenth of a second the rows finished since are put in their
// places and handed to takeRows here, on the UI thread, in order, each once; those left at the
// end are handed over once the run has ended. A click on stopUnit, the window's closing, or
// takeRows returning false stops the run: what is done stays, the row being read and those after
// it are stopped. Once the run ends, however it ends, the rows are sorted most urgent first.
// Returns false when it was stopped.
bool RunResults(std::vector<ResultRow>& rows, std::string_view stopUnit,
                const std::function<bool(std::span<const ResultRow> finished)>& takeRows);
