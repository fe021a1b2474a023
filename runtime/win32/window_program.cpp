// The run of a window program from its process entry: the program's whole run, then the shutdown.
#include "runtime/win32/window_program.h"

#include <windows.h>

#include "runtime/win32/form/stored_windows.h"
#include "runtime/win32/message_loop.h"
#include "runtime/win32/shutdown.h"

void RunWindowProgram(std::span<const WindowDescription> storedWindows,
                      std::int32_t (*programStart)()) {
    RegisterStoredWindows(storedWindows);
    programStart();
    FinishProgram();
    ExitProcess(static_cast<UINT>(QuitCode()));
}
