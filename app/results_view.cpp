#include "app/results_view.h"

#include <chrono>
#include <cstdint>
#include <span>

#include "app/result_export.h"
#include "app/result_rows.h"
#include "app/results_run.h"
#include "app/results_texts.h"
#include "app/results_window.h"
#include "runtime/clipboard.h"
#include "runtime/file_streams.h"
#include "runtime/list_view.h"
#include "runtime/start_window.h"
#include "runtime/units.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int32_t kNormalColour = 0;
constexpr std::int32_t kProblemColour = 0x000000C0;

// What the window shows, in the order it shows it, and what its routines work on.
struct Results {
    std::vector<ResultRow> shown{};
    std::string folder{};
    Clock::time_point start{};
    double seconds = 0;  // of the run, once it has ended
    int malformedLines = 0;
    ResultColumn sortColumn = ResultColumn::kStatus;
    bool ascending = true;
};

Results results;

void AddShownRow(const ResultRow& row) {
    results.shown.push_back(row);
    AddListRow(列表1, RowCells(row));
}

void ShowAllRows() {
    ClearListRows(列表1);
    for (const ResultRow& row : results.shown) {
        AddListRow(列表1, RowCells(row));
    }
}

void ShowStatusLine(std::span<const ResultRow> rows, double seconds) {
    const ResultCounts counts = CountRows(rows);
    const double speed = seconds > 0 ? static_cast<double>(counts.bytes) / seconds : 0;
    SetTextProperty(标签4, kLabelCaption, ResultsStatusLine(counts, speed, results.malformedLines));
    const bool problems = counts.failed > 0 || counts.unreadable > 0 || results.malformedLines > 0;
    SetNumberProperty(标签4, kLabelTextColour, problems ? kProblemColour : kNormalColour);
}

double SecondsSinceStart() {
    return std::chrono::duration<double>(Clock::now() - results.start).count();
}

// Every tenth of a second or so while the run goes on: shows the rows finished since and the
// status line, and says whether to go on.
bool OnRowsDone(std::span<const ResultRow> finished, std::span<const ResultRow> allRows) {
    if (!IsStoredWindowOpen(kResultsWindowId)) {
        return false;
    }
    for (const ResultRow& row : finished) {
        if (row.status != RowStatus::kStopped) {
            AddShownRow(row);
        }
    }
    ShowStatusLine(allRows, SecondsSinceStart());
    return true;
}

// Writes the text to path through a new file beside it, so that an earlier file there is
// replaced whole or not at all. The system's reason when that fails, else "".
std::string WriteWhole(const std::string& path, std::string_view text) {
    const std::string partial = path + ".partial";
    NewFile file = CreateNewFile(partial);
    if (file.handle == -1) {
        return file.failureReason;
    }
    std::string reason =
        WriteBytesAt(file, 0, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    const std::string closed = CloseNewFile(file);
    if (reason.empty()) {
        reason = closed;
    }
    return reason.empty() ? RenameReplacing(partial, path) : reason;
}

void ShowWritten(const std::string& path, const std::string& reason) {
    SetTextProperty(标签4, kLabelCaption, WrittenFileLine(path, reason));
    SetNumberProperty(标签4, kLabelTextColour, reason.empty() ? kNormalColour : kProblemColour);
}

}  // namespace

void ShowResults(std::vector<ResultRow> rows, std::string folder, int malformedLines) {
    if (!OpenStoredWindow(kResultsWindowId)) {
        return;
    }
    results = Results{
        .folder = std::move(folder), .start = Clock::now(), .malformedLines = malformedLines};
    for (const ResultRow& row : rows) {
        if (row.status != RowStatus::kWaiting) {
            AddShownRow(row);
        }
    }
    ShowStatusLine(rows, 0);
    RunResults(rows, 按钮4,
               [&rows](std::span<const ResultRow> finished) { return OnRowsDone(finished, rows); });
    if (!IsStoredWindowOpen(kResultsWindowId)) {
        return;
    }
    results.seconds = SecondsSinceStart();
    results.shown = std::move(rows);
    ShowAllRows();
    ShowStatusLine(results.shown, results.seconds);
    SetNumberProperty(按钮4, kDisabled, 1);
}

void ResultsColumnClicked() {
    const auto column = static_cast<ResultColumn>(ClickedListColumn());
    results.ascending = column == results.sortColumn ? !results.ascending : true;
    results.sortColumn = column;
    SortRows(results.shown, column, results.ascending);
    ShowAllRows();
}

void CopyResultRows() {
    std::vector<ResultRow> selected;
    for (const int place : SelectedListRows(列表1)) {
        selected.push_back(results.shown[static_cast<std::size_t>(place)]);
    }
    if (!selected.empty()) {
        CopyTextToClipboard(ListText(selected, false));
    }
}

void SaveResultList() {
    const ListPlace place = ListPlaceOf(results.folder);
    ShowWritten(place.path,
                WriteWhole(place.path, ListText(results.shown, true, place.namePrefix)));
}

void ExportResults() {
    const std::string path = CsvPathOf(ListPlaceOf(results.folder).path);
    ShowWritten(path, WriteWhole(path, CsvText(results.shown)));
}
