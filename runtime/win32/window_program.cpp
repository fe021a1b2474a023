// The run of a window program from its process entry: the program's whole run, then the shutdown.
#include "runtime/win32/window_program.h"

#include <windows.h>

#include "runtime/message_loop.h"
#include "runtime/runtime_error.h"
#include "runtime/shutdown.h"
#include "runtime/win32/form/stored_windows.h"
#include "runtime/win32/runtime_error_box.h"
#include "runtime/win32/window_file_work.h"

void RunWindowProgram(std::span<const WindowDescription> storedWindows,
                      std::int32_t (*programStart)()) {
    SetRuntimeErrorReport(ReportRuntimeErrorInBox);
    SetFileWorkPlatform(WindowFileWorkPlatform());
    RegisterStoredWindows(storedWindows);
    programStart();
    FinishProgram();
    ExitProcess(static_cast<UINT>(QuitCode()));
}
