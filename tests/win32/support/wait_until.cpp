#include "tests/win32/support/wait_until.h"

#include <windows.h>

namespace {

constexpr DWORD kPollIntervalMs = 20;

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, DWORD deadlineMs) {
    const ULONGLONG end = GetTickCount64() + deadlineMs;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (GetTickCount64() >= end) {
            return false;
        }
        // Sleeps until the next look, waking for sent messages only: posted ones stay queued, in
        // their order, for the loop that owns them.
        MsgWaitForMultipleObjectsEx(0, nullptr, kPollIntervalMs, QS_SENDMESSAGE, 0);
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
