#include "runtime/file_work.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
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
// A run over many files hands over its finished files this often: rows appear as they finish,
// and thousands of them a second cost one update of the window each tenth.
constexpr auto kRunProgressInterval = std::chrono::milliseconds(100);
// How long a stop waits for the work (after a closed window, or a failure on the window thread)
// before the program ends regardless.
constexpr auto kStopGrace = std::chrono::milliseconds(400);
// How often a stop request interrupts the work's read again: the first interruption may come
// just before the read starts, and then finds nothing to interrupt.
constexpr auto kInterruptInterval = std::chrono::milliseconds(100);

// The state that the UI thread and the worker share while one piece of work runs.
class RunningWork {
  public:
    // The worker is done, with the exception that ended the work or none; wakes the UI thread
    // wherever it waits.
    void Finish(std::exception_ptr failure) {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
            failure_ = std::move(failure);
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

    // Asks the work to stop, and interrupts its read until it has finished or the grace is
    // over. True when it finished.
    bool StopWithinGrace() {
        stopRequested = true;
        const Clock::time_point deadline = Clock::now() + kStopGrace;
        do {
            platform.interruptRead();
            if (WaitUntilFinished(std::min(deadline, Clock::now() + kInterruptInterval))) {
                return true;
            }
        } while (Clock::now() < deadline);
        return false;
    }

    // After the worker has been joined: the exception that ended the work, or null.
    std::exception_ptr Failure() {
        const std::lock_guard lock(mutex_);
        return failure_;
    }

    std::atomic<bool> stopRequested{false};
    std::atomic<std::int64_t> done{0};

  private:
    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    bool finished_ = false;
    std::exception_ptr failure_;
};

// The work running now, or nullptr. Set before the worker starts and cleared after it has been
// joined, so the worker only ever reads it.
RunningWork* runningWork = nullptr;

// The cancel unit's click, on the UI thread.
void StopRunningWork() {
    runningWork->stopRequested = true;
    platform.interruptRead();
}

// One run of work from its start to its end. On every way out, exceptions included, the worker
// is stopped and joined, the file goes back to the open files and the event routines are
// released, so that no thread outlives it and nothing it held stays held.
class WorkRun {
  public:
    WorkRun(FileNumber file, std::string_view cancelUnit, const std::function<void()>& work)
        : file_(file) {
        runningWork = &running_;
        HoldEventRoutines(cancelUnit, StopRunningWork);
        platform.handOverFile(file);
        // The worker catches what the work throws, so that the UI thread can raise it again.
        worker_ = std::thread([this, &work] {
            platform.workerStarted();
            std::exception_ptr failure;
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
            running_.Finish(std::move(failure));
        });
    }
    WorkRun(const WorkRun&) = delete;
    WorkRun& operator=(const WorkRun&) = delete;

    ~WorkRun() {
        if (worker_.joinable()) {
            // A read that cannot be interrupted ends the program as a closed window does, rather
            // than holding up the failure that leaves here.
            if (!running_.StopWithinGrace()) {
                platform.endProgramNow();
            }
            worker_.join();
        }
        platform.takeBackFile(file_);
        ReleaseEventRoutines();
        runningWork = nullptr;
    }

    RunningWork& Running() { return running_; }

    // Waits for the worker's end and raises the exception that ended the work, if any.
    void Join() {
        worker_.join();
        if (const std::exception_ptr failure = running_.Failure()) {
            std::rethrow_exception(failure);
        }
    }

  private:
    FileNumber file_;
    RunningWork running_;
    std::thread worker_;
};

// Serves the window until the work has finished, calling showProgress every interval until the
// work is asked to stop (showProgress returning false asks it), and interrupting its read while
// a stop waits for it. False when the window was closed first.
bool ServeUntilFinished(RunningWork& work, std::chrono::milliseconds interval,
                        const std::function<bool()>& showProgress) {
    while (!work.Finished()) {
        if (work.stopRequested || !showProgress()) {
            StopRunningWork();
        }
        const Clock::time_point next = Clock::now() + interval;
        for (auto left = interval; !work.Finished() && left.count() > 0;
             left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now())) {
            if (!platform.serveWindowFor(static_cast<std::int32_t>(left.count()))) {
                return false;
            }
        }
    }
    return true;
}

// The window is gone, and with it every unit the program would restore: the work stops between
// two reads or has its read interrupted (or is left behind in a read that cannot be), and the
// program ends as the normal shutdown ends it.
void StopForClosedWindow(RunningWork& work) {
    work.StopWithinGrace();
    platform.endProgramNow();
}

// Long work without a platform is a runtime failure.
void RequirePlatform() {
    if (platform.readWorkFile == nullptr) {
        ReportRuntimeFailure("长时间的文件操作没有可用的平台");
    }
}

}  // namespace

void SetFileWorkPlatform(const FileWorkPlatform& handed) {
    platform = handed;
}

void RunFileWork(FileNumber file, std::string_view cancelUnit, const std::function<void()>& work,
                 const std::function<void(std::int64_t done)>& showProgress) {
    RequirePlatform();
    const Clock::time_point start = Clock::now();
    WorkRun run(file, cancelUnit, work);
    RunningWork& running = run.Running();
    if (!running.WaitUntilFinished(start + kQuietTime)) {
        platform.discardQueuedInput();
        const auto progress = [&running, &showProgress] {
            showProgress(running.done);
            return true;
        };
        if (!ServeUntilFinished(running, kProgressInterval, progress)) {
            StopForClosedWindow(running);
        }
    }
    run.Join();
}

void RunWork(std::string_view cancelUnit, const std::function<void()>& work,
             const std::function<bool()>& takeProgress) {
    RequirePlatform();
    // File number 0 is no open file: nothing is handed over.
    WorkRun run(0, cancelUnit, work);
    if (!ServeUntilFinished(run.Running(), kRunProgressInterval, takeProgress)) {
        StopForClosedWindow(run.Running());
    }
    run.Join();
}

bool ContinueWork(std::int64_t done) {
    runningWork->done.store(done, std::memory_order_relaxed);
    return !runningWork->stopRequested.load(std::memory_order_relaxed);
}

FileReading ReadWorkFile(std::span<std::uint8_t> destination) {
    return platform.readWorkFile(destination);
}
