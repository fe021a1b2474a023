#include "runtime/win32/runtime_error_box.h"

#include <windows.h>

#include "runtime/events.h"
#include "runtime/runtime_error.h"
#include "runtime/shutdown.h"
#include "runtime/win32/files_win32.h"
#include "runtime/win32/utf16.h"

void ReportRuntimeErrorInBox(int code, std::string_view message) {
    // The box runs its own message loop and the program's window stays enabled, so the event
    // routines must be stopped first: none may run on the state the error left behind.
    StopEventRoutines();
    MessageBoxW(nullptr, ToWide(RuntimeErrorReportText(code, message)).c_str(), L"错误",
                MB_OK | MB_ICONERROR);
    ClearExitRoutine();
    CloseAllFiles();
    ExitProcess(static_cast<UINT>(-1));
}
