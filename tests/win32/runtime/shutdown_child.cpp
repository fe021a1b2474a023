// A program that starts, closes its window at once and ends normally, for the test of the
// shutdown: "child <log>".
#include <windows.h>

#include <string>

#include "runtime/files.h"
#include "runtime/message_loop.h"
#include "runtime/runtime_start.h"
#include "runtime/shutdown.h"
#include "runtime/start_window.h"
#include "runtime/win32/window_program.h"
#include "tests/win32/runtime/small_form.h"
#include "tests/win32/support/child_log.h"

namespace {

std::string logPath;
FileNumber heldFile = 0;

void ExitRoutine() {
    AppendLogLine(logPath, FileLength(heldFile) >= 0 ? "exit routine, file still open"
                                                     : "exit routine, file closed");
}

}  // namespace

std::int32_t ProgramStart() {
    logPath = __argv[1];
    StartRuntime({});
    SetExitRoutine(ExitRoutine);
    heldFile = OpenFileForReading(__argv[0]).number;
    LoadStartWindow(kSmallFormId);
    PostMessageW(FindSmallForm(), WM_CLOSE, 0, 0);
    RunMessageLoop();
    AppendLogLine(logPath, "message loop ended");
    return 0;
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RunWindowProgram(SmallFormWindows(), ProgramStart);
}
