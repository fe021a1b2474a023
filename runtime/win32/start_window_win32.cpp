#include "runtime/runtime_error.h"
#include "runtime/start_window.h"
#include "runtime/win32/form/frame_window.h"

void LoadStartWindow(int windowId) {
    if (!CreateStoredWindow(windowId)) {
        ReportRuntimeFailure("载入启动窗口失败");
    }
}
