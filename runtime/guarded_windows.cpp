#include "runtime/guarded_windows.h"

#include <array>
#include <thread>

namespace {

// One slot per window visited at once; far more than the threads of one reading.
std::array<GuardedWindow, 64> guarded;

}  // namespace

GuardedWindow* GuardedWindowAt(std::uintptr_t address) {
    for (GuardedWindow& window : guarded) {
        const std::uintptr_t begin = window.begin.load();
        if (begin != 0 && begin <= address && address < window.end.load()) {
            return &window;
        }
    }
    return nullptr;
}

WindowGuard::WindowGuard(std::uintptr_t begin, std::uintptr_t end) {
    for (;;) {
        for (GuardedWindow& window : guarded) {
            std::uintptr_t free = 0;
            if (window.begin.compare_exchange_strong(free, begin)) {
                window_ = &window;
                window_->lost.store(false);
                window_->end.store(end);
                return;
            }
        }
        std::this_thread::yield();
    }
}

WindowGuard::~WindowGuard() {
    window_->end.store(0);
    window_->begin.store(0);
}
