// The Checker's process entry: it hands its stored windows and its entry routine to the support
// library, which runs the program and ends the process.
#include <windows.h>

#include "app/program_start.h"
#include "runtime/win32/window_program.h"
#include "ui/checker_form.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    RunWindowProgram(CheckerWindows(), ProgramStart);
}
