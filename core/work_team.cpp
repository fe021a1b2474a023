#include "core/work_team.h"

namespace {

// How many times a thread looks at a counter before it sleeps on it: the rounds of a reading
// follow each other within tens of microseconds, less than a sleep and a wake-up take.
constexpr int kLooksBeforeSleep = 1 << 14;

// Waits until counter is no longer value, and returns what it is then.
std::size_t WaitForChange(const std::atomic<std::size_t>& counter, std::size_t value) {
    for (int look = 0; look < kLooksBeforeSleep; ++look) {
        const std::size_t now = counter.load(std::memory_order_acquire);
        if (now != value) {
            return now;
        }
    }
    counter.wait(value, std::memory_order_acquire);
    return counter.load(std::memory_order_acquire);
}

}  // namespace

WorkTeam::WorkTeam(unsigned helpers) {
    helpers_.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) {
        helpers_.emplace_back([this] { Help(); });
    }
}

WorkTeam::~WorkTeam() {
    ending_ = true;
    round_.fetch_add(1, std::memory_order_release);
    round_.notify_all();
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
    round_.notify_all();
    TakeTasks();
    for (std::size_t busy = busy_.load(std::memory_order_acquire); busy != 0;) {
        busy = WaitForChange(busy_, busy);
    }
}

void WorkTeam::Help() {
    std::size_t seen = 0;
    while (true) {
        seen = WaitForChange(round_, seen);
        if (ending_) {
            return;
        }
        TakeTasks();
        if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            busy_.notify_one();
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
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 2 ? cores - 1 : 0;
}
