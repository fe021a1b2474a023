#include "core/work_team.h"

#include "runtime/usable_cores.h"

namespace {

// How many times a thread looks at a counter before it sleeps on it: the rounds of a reading
// follow each other within tens of microseconds, less than a sleep and a wake-up take.
constexpr int kLooksBeforeSleep = 1 << 14;

}  // namespace

std::size_t WorkTeam::WaitForChange(const std::atomic<std::size_t>& counter, std::size_t value,
                                    std::condition_variable& changed) {
    for (int look = 0; look < kLooksBeforeSleep; ++look) {
        const std::size_t now = counter.load(std::memory_order_acquire);
        if (now != value) {
            return now;
        }
    }
    std::unique_lock lock(sleep_);
    changed.wait(lock, [&] { return counter.load(std::memory_order_acquire) != value; });
    return counter.load(std::memory_order_acquire);
}

// Taking the lock once after the change puts it before a sleeper's look or after its sleep.
void WorkTeam::Notify(std::condition_variable& changed) {
    { const std::lock_guard lock(sleep_); }
    changed.notify_all();
}

WorkTeam::WorkTeam(unsigned helpers) {
    helpers_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) {
        helpers_.emplace_back([this] { Help(); });
    }
}

WorkTeam::~WorkTeam() {
    ending_ = true;
    round_.fetch_add(1, std::memory_order_release);
    Notify(roundChanged_);
    for (std::thread& helper : helpers_) {
        helper.join();
    }
}

void WorkTeam::Run(std::size_t tasks, const std::function<void(std::size_t)>& task) {
    task_ = &task;
    tasks_ = tasks;
    nextTask_.store(0, std::memory_order_relaxed);
    busy_.store(helpers_.size(), std::memory_order_relaxed);
    round_.fetch_add(1, std::memory_order_release);
    Notify(roundChanged_);
    TakeTasks();
    for (std::size_t busy = busy_.load(std::memory_order_acquire); busy != 0;) {
        busy = WaitForChange(busy_, busy, busyChanged_);
    }
}

void WorkTeam::Help() {
    std::size_t seen = 0;
    while (true) {
        seen = WaitForChange(round_, seen, roundChanged_);
        if (ending_) {
            return;
        }
        TakeTasks();
        // The caller sleeps, if at all, until the last helper is done.
        if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            Notify(busyChanged_);
        }
    }
}

void WorkTeam::TakeTasks() {
    for (std::size_t i = nextTask_.fetch_add(1, std::memory_order_relaxed); i < tasks_;
         i = nextTask_.fetch_add(1, std::memory_order_relaxed)) {
        (*task_)(i);
    }
}

unsigned SpareCores() {
    const unsigned cores = CoresForThreads();
    return cores > 2 ? cores - 1 : 0;
}
