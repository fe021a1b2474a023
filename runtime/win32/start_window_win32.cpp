#include "runtime/runtime_error.h"
#include "runtime/start_window.h"
#include "runtime/win32/form/frame_window.h"
#include "runtime/win32/form/loaded_window.h"
#include "runtime/win32/form/stored_windows.h"

namespace {

LoadedWindow* OpenWindowOf(int windowId) {
    const WindowDescription* description = FindWindowDescription(windowId);
    return description == nullptr ? nullptr : LoadedWindowOf(*description);
}

}  // namespace

void LoadStartWindow(int windowId) {
    if (!CreateStoredWindow(windowId)) {
        ReportRuntimeFailure("载入启动窗口失败");
    }
}

bool OpenStoredWindow(int windowId) {
    // Destroyed, not closed: the program asked for it, so nothing is told that it goes.
    if (const LoadedWindow* open = OpenWindowOf(windowId)) {
        DestroyWindow(open->frame);
    }
    return CreateStoredWindow(windowId);
}

bool IsStoredWindowOpen(int windowId) {
    return OpenWindowOf(windowId) != nullptr;
}
