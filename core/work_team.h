#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Threads that stay for many short rounds of work, so that a round costs a wake-up rather than
// a thread's start: the caller takes tasks of each round beside them.
class WorkTeam {
  public:
    // helpers threads beside the caller's.
    explicit WorkTeam(unsigned helpers);
    WorkTeam(const WorkTeam&) = delete;
    WorkTeam& operator=(const WorkTeam&) = delete;
    ~WorkTeam();

    std::size_t Helpers() const { return helpers_.size(); }

    // Runs task(i) for every i below tasks, on the caller's thread and the helpers', and returns
    // once every one has returned. task must not throw.
    void Run(std::size_t tasks, const std::function<void(std::size_t)>& task);

  private:
    void Help();
    void TakeTasks();
    // Waits until counter is no longer value, and returns what it is then; changed is notified
    // of every change of counter.
    std::size_t WaitForChange(const std::atomic<std::size_t>& counter, std::size_t value,
                              std::condition_variable& changed);
    void Notify(std::condition_variable& changed);

    // Set before a round starts, read by the helpers only within it.
    const std::function<void(std::size_t)>* task_ = nullptr;
    std::size_t tasks_ = 0;
    bool ending_ = false;

    std::atomic<std::size_t> round_{0};
    std::atomic<std::size_t> nextTask_{0};
    // The helpers not yet done with the round: none of them may still take a task once the
    // next round sets tasks_ and task_.
    std::atomic<std::size_t> busy_{0};
    // Only for sleeping on the counters: a change made before the waiter sleeps is seen under
    // the lock, one made after it wakes the waiter.
    std::mutex sleep_;
    std::condition_variable roundChanged_;
    std::condition_variable busyChanged_;
    std::vector<std::thread> helpers_;
};

// The helpers that work beside the caller's on the cores that CoresForThreads()
// (runtime/usable_cores.h) counts: none where two cores or fewer leave no core to spare beside
// the reading.
unsigned SpareCores();
