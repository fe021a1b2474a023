#pragma once

#include <string>
#include <vector>

#include "app/result_row.h"

// The results window of many files: opened over their rows, which it computes one after the
// other while the window stays live, and its routines once the run has ended.

// Opens the results window in place of any earlier one and runs the rows: each shows as it
// finishes, the status line follows, 按钮4 stops the run and closing the window stops it too.
// "save list" and "export" write beside folder (ListPlaceOf). A verified list's lines that are
// no checksum line are counted in the status line, as a problem.
void ShowResults(std::vector<ResultRow> rows, std::string folder, int malformedLines = 0);

// 列表1's column click: sorts by that column, the other way round on a second click.
void ResultsColumnClicked();

// Ctrl+C in the results window: the selected rows as list lines on the clipboard.
void CopyResultRows();

// 按钮5: the rows with a checksum as a tagged list beside the folder, replacing an earlier one.
void SaveResultList();

// 按钮6: every row as CSV with its status, beside the folder.
void ExportResults();
