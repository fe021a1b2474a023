#include "tests/support/waiting_window.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

struct Wake {
    std::mutex mutex;
    std::condition_variable changed;
    bool woken = false;
} wake;

}  // namespace

void ServeWaitingWindow(std::int32_t milliseconds) {
    std::unique_lock lock(wake.mutex);
    wake.changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return wake.woken; });
    wake.woken = false;
}

void WakeWaitingWindow() {
    {
        const std::lock_guard lock(wake.mutex);
        wake.woken = true;
    }
    wake.changed.notify_all();
}
