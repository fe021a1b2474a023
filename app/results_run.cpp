#include "app/results_run.h"

#include <cstddef>
#include <mutex>
#include <utility>

#include "app/result_checksum.h"
#include "app/result_rows.h"
#include "core/crc32.h"
#include "runtime/file_work.h"

namespace {

// A row the worker finished, and its place among the run's rows.
struct FinishedRow {
    std::size_t place = 0;
    ResultRow row;
};

// The rows the worker has finished and the UI thread not yet taken: all that the two share.
class FinishedRows {
  public:
    void Add(std::size_t place, ResultRow row) {
        const std::lock_guard lock(mutex_);
        rows_.push_back({place, std::move(row)});
    }

    std::vector<FinishedRow> Take() {
        const std::lock_guard lock(mutex_);
        return std::exchange(rows_, {});
    }

  private:
    std::mutex mutex_;
    std::vector<FinishedRow> rows_;
};

// On the worker: computes the rows in order until the work is asked to stop, handing each over
// as it finishes, the stopped one too. False when it was stopped.
bool ComputeRows(std::vector<FinishedRow> waiting, FinishedRows& finished) {
    RowComputer computer;
    for (FinishedRow& next : waiting) {
        const bool going = computer.Compute(next.row);
        finished.Add(next.place, std::move(next.row));
        if (!going) {
            return false;
        }
    }
    return true;
}

// Puts the finished rows in their places and hands them to takeRows.
bool PlaceFinished(std::vector<ResultRow>& rows, std::vector<FinishedRow> finished,
                   const std::function<bool(std::span<const ResultRow>)>& takeRows) {
    std::vector<ResultRow> batch;
    batch.reserve(finished.size());
    for (FinishedRow& done : finished) {
        rows[done.place] = done.row;
        batch.push_back(std::move(done.row));
    }
    return takeRows(batch);
}

}  // namespace

bool RunResults(std::vector<ResultRow>& rows, std::string_view stopUnit,
                const std::function<bool(std::span<const ResultRow> finished)>& takeRows) {
    BuildCrcTable();
    std::vector<FinishedRow> waiting;
    for (std::size_t place = 0; place < rows.size(); ++place) {
        if (rows[place].status == RowStatus::kWaiting) {
            waiting.push_back({place, rows[place]});
        }
    }
    FinishedRows finished;
    bool going = true;
    RunWork(
        stopUnit, [&] { going = ComputeRows(std::move(waiting), finished); },
        [&] { return PlaceFinished(rows, finished.Take(), takeRows); });
    PlaceFinished(rows, finished.Take(), takeRows);
    for (ResultRow& row : rows) {
        if (row.status == RowStatus::kWaiting) {
            row.status = RowStatus::kStopped;
        }
    }
    SortRows(rows, ResultColumn::kStatus, true);
    return going;
}
