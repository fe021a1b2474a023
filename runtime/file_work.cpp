#include "runtime/file_work.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "runtime/events.h"
#include "runtime/file_work_platform.h"
#include "runtime/runtime_error.h"

namespace {

using Clock = std::chrono::steady_clock;

// Handed over at start; every function is null until then.
FileWorkPlatform platform{};

// Work that ends within this time looks exactly like work done on the UI thread: nothing shows.
constexpr auto kQuietTime = std::chrono::milliseconds(500);
// A few progress updates a second: enough to see it move, too few to cost anything.
constexpr auto kProgressInterval = std::chrono::milliseconds(250);
// How long a closed window waits for the work to stop before the program ends regardless.
constexpr auto kStopGrace = std::chrono::milliseconds(400);

// The state that the UI thread and the worker share while one piece of work runs.
class RunningWork {
  public:
    // The worker is done; wakes the UI thread wherever it waits.
    void Finish() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        finishedChanged_.notify_all();
        platform.wakeWindowThread();
    }

    bool Finished() {
        const std::lock_guard lock(mutex_);
        return finished_;
    }

    // Waits without serving the window; true when the work finished by the deadline.
    bool WaitUntilFinished(Clock::time_point deadline) {
        std::unique_lock lock(mutex_);
        return finishedChanged_.wait_until(lock, deadline, [this] { return finished_; });
    }

    std::atomic<bool> stopRequested{false};
    std::atomic<std::int64_t> done{0};

  private:
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = false;
};

// The work running now, or nullptr. Set before the worker starts and cleared after it has been
// joined, so the worker only ever reads it.
RunningWork* runningWork = nullptr;

void StopRunningWork() {
    runningWork->stopRequested = true;
}

// Serves the window until the work has finished, showing its progress until it is asked to
// stop. False when the window was closed first.
bool ServeUntilFinished(RunningWork& work, const std::function<void(std::int64_t)>& showProgress) {
    while (!work.Finished()) {
        if (!work.stopRequested) {
            showProgress(work.done);
        }
        const Clock::time_point next = Clock::now() + kProgressInterval;
        for (auto left = kProgressInterval; !work.Finished() && left.count() > 0;
             left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now())) {
            if (!platform.serveWindowFor(static_cast<std::int32_t>(left.count()))) {
                return false;
            }
        }
    }
    return true;
}

// The window is gone, and with it every unit the program would restore: the work stops between
// two reads (or is left behind in a blocked one), and the program ends as the normal shutdown
// ends it.
void StopForClosedWindow(RunningWork& work) {
    work.stopRequested = true;
    work.WaitUntilFinished(Clock::now() + kStopGrace);
    platform.endProgramNow();
}

}  // namespace

void SetFileWorkPlatform(const FileWorkPlatform& handed) {
    platform = handed;
}

void RunFileWork(FileNumber file, std::string_view cancelUnit, const std::function<void()>& work,
                 const std::function<void(std::int64_t done)>& showProgress) {
    if (platform.readWorkFile == nullptr) {
        ReportRuntimeFailure("长时间的文件操作没有可用的平台");
    }
    RunningWork running;
    runningWork = &running;
    HoldEventRoutines(cancelUnit, StopRunningWork);
    platform.handOverFile(file);
    const Clock::time_point start = Clock::now();
    std::thread worker([&running, &work] {
        work();
        running.Finish();
    });
    if (!running.WaitUntilFinished(start + kQuietTime)) {
        platform.discardQueuedInput();
        if (!ServeUntilFinished(running, showProgress)) {
            StopForClosedWindow(running);
        }
    }
    worker.join();
    platform.takeBackFile(file);
    ReleaseEventRoutines();
    runningWork = nullptr;
}

bool ContinueWork(std::int64_t done) {
    runningWork->done.store(done, std::memory_order_relaxed);
    return !runningWork->stopRequested.load(std::memory_order_relaxed);
}

FileReading ReadWorkFile(std::span<std::uint8_t> destination) {
    return platform.readWorkFile(destination);
}
