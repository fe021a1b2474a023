// The process entry of the window program: the program's whole run, then the shutdown.
#include <windows.h>

#include "runtime/program.h"
#include "runtime/win32/message_loop.h"
#include "runtime/win32/shutdown.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    ProgramStart();
    FinishProgram();
    ExitProcess(static_cast<UINT>(QuitCode()));
}
