#include <windows.h>

#include <atomic>

#include "runtime/stop_request.h"

namespace {

std::atomic<bool> stopRequested{false};

// Runs on a thread of its own that the system starts: it only raises the flag.
BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        stopRequested = true;
        return TRUE;
    }
    return FALSE;
}

}  // namespace

void WatchStopRequests() {
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

bool StopRequested() {
    return stopRequested;
}
