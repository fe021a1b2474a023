// The results window and its list view in the runtime double.
#include <algorithm>

#include "app/results_window.h"
#include "runtime/list_view.h"
#include "runtime/runtime_error.h"
#include "runtime/start_window.h"
#include "runtime/units.h"
#include "tests/app/runtime_double.h"

namespace {

std::vector<std::vector<std::string>>& RowsOf(std::string_view unit) {
    if (!runtime.openWindows.contains(kResultsWindowId) || unit != 列表1) {
        ReportRuntimeFailure(kWindowDescriptionsMismatch);
    }
    return runtime.listRows[std::string(unit)];
}

}  // namespace

bool OpenStoredWindow(int windowId) {
    runtime.openedWindows.push_back(windowId);
    runtime.openWindows.insert(windowId);
    runtime.listRows.clear();
    return true;
}

bool IsStoredWindowOpen(int windowId) {
    return runtime.openWindows.contains(windowId);
}

void ClearListRows(std::string_view unit) {
    RowsOf(unit).clear();
}

void AddListRow(std::string_view unit, std::span<const std::string> cells) {
    RowsOf(unit).emplace_back(cells.begin(), cells.end());
}

std::vector<int> SelectedListRows(std::string_view unit) {
    RowsOf(unit);
    return runtime.selectedRows;
}

int ClickedListColumn() {
    return runtime.clickedColumn;
}
