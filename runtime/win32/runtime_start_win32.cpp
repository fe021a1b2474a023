#include <windows.h>

#include <string>

#include "runtime/events.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_start.h"
#include "runtime/start_files.h"
#include "runtime/units.h"
#include "runtime/win32/form/stored_windows.h"
#include "runtime/win32/program_path.h"

namespace {

// The file dialog starts in the current directory: the program's own folder, not wherever the
// program happened to be started from.
void EnterProgramFolder() {
    std::wstring path = ProgramPath();
    const auto slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        path.resize(slash + 1);
        SetCurrentDirectoryW(path.c_str());
    }
}

}  // namespace

void StartRuntime(std::span<const EventBinding> bindings) {
    // A binding to a unit that no stored window has would never run: the program and its window
    // descriptions do not belong together.
    for (const EventBinding& binding : bindings) {
        if (!IsStoredUnit(binding.unit)) {
            ReportRuntimeFailure(kWindowDescriptionsMismatch);
        }
    }
    SetEventBindings(bindings);
    CaptureStartFiles();
    EnterProgramFolder();
}
