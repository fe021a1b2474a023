#pragma once

#include <string>
#include <vector>

#include <windows.h>

#include "app/results_window.h"

// The Checker's results window of many files, seen from another process.

// The results window of the process with this id, or nullptr when it has none.
HWND FindResultsWindow(DWORD processId);

// Waits for the results window of the process and for the end of its run (its stop button
// disabled); nullptr when either did not come.
HWND WaitForFinishedResults(DWORD processId);

HWND ResultsUnit(HWND results, std::string_view unit);

// The texts of the list view's rows, read through the list view's messages with a buffer in the
// program's own memory, which those messages need across processes.
std::vector<std::vector<std::string>> ListViewRows(HWND list);

// Selects the list view's rows at these places, and only those, as clicks with Ctrl held would.
void SelectListRows(HWND list, const std::vector<int>& places);

// Each row as "name status" (columns 0 and 3): enough to see what a run found.
std::vector<std::string> NamesAndStatuses(HWND results);
