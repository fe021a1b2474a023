#include "runtime/program.h"
#include "runtime/runtime_error.h"
#include "runtime/win32/window_layer.h"

void LoadStartWindow(int windowId) {
    if (!CreateStoredWindow(windowId)) {
        ReportRuntimeFailure("载入启动窗口失败");
    }
}
