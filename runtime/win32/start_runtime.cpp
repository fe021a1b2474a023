#include <windows.h>

#include <string>

#include "runtime/events.h"
#include "runtime/program.h"
#include "runtime/runtime_error.h"
#include "runtime/win32/form/stored_windows.h"
#include "runtime/win32/start_files.h"

namespace {

// The file dialog starts in the current directory: the program's own folder, not wherever the
// program happened to be started from.
void EnterProgramFolder() {
    std::string path(MAX_PATH, '\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
    const auto slash = path.find_last_of("\\/");
    if (slash != std::string::npos) {
        path.resize(slash + 1);
        SetCurrentDirectoryA(path.c_str());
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
