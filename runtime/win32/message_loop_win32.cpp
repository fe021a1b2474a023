#include "runtime/message_loop.h"

#include <windows.h>

#include "runtime/win32/message_dispatch.h"

namespace {

int quitCode = 0;

BOOL CALLBACK StopAtFirstWindow(HWND, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return FALSE;
}

bool ThreadHasWindow() {
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), StopAtFirstWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

int QuitCode() {
    return quitCode;
}

void RunMessageLoop() {
    if (!ThreadHasWindow()) {
        return;
    }
    // Nothing of the library needs idle time, so the loop simply waits for the next message.
    // GetMessage gives 0 for the quit request and -1 only for invalid arguments.
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchLoopMessage(message);
    }
    if (message.message == WM_QUIT) {
        quitCode = static_cast<int>(message.wParam);
    }
}
