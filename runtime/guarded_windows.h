#pragma once

#include <atomic>
#include <cstdint>

// The mapped windows being visited, as the system's fault handler sees them: a fixed table of
// atomics, searched without locks, so that a signal or exception handler on any thread may look
// up the window an address belongs to. Used by the platform bodies of runtime/file_windows.h.

struct GuardedWindow {
    std::atomic<std::uintptr_t> begin{0};  // 0 while the slot is free
    std::atomic<std::uintptr_t> end{0};
    std::atomic<bool> lost{false};  // the handler has put zeros in place of lost pages
};

// The window holding address, or nullptr.
GuardedWindow* GuardedWindowAt(std::uintptr_t address);

// Holds a slot of the table for the mapping [begin, end) while it is visited.
class WindowGuard {
  public:
    WindowGuard(std::uintptr_t begin, std::uintptr_t end);
    WindowGuard(const WindowGuard&) = delete;
    WindowGuard& operator=(const WindowGuard&) = delete;
    ~WindowGuard();

    // Whether some of the window's pages were lost during the visit.
    bool Lost() const { return window_->lost.load(); }

  private:
    GuardedWindow* window_ = nullptr;
};
