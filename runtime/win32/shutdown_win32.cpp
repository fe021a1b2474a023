#include "runtime/shutdown.h"

#include <utility>

#include "runtime/win32/files_win32.h"

namespace {

void (*exitRoutine)() = nullptr;

}  // namespace

void SetExitRoutine(void (*routine)()) {
    exitRoutine = routine;
}

void ClearExitRoutine() {
    exitRoutine = nullptr;
}

void FinishProgram() {
    if (auto routine = std::exchange(exitRoutine, nullptr)) {
        routine();
    }
    CloseAllFiles();
}
