#include <windows.h>

#include <string>

#include "runtime/events.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_start.h"
#include "runtime/start_files.h"
#include "runtime/win32/form/stored_windows.h"

namespace {

// The file dialog starts in the current directory: the program's own folder, not wherever the
// program happened to be started from.
void EnterProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length = 0;
    while ((length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()))) ==
           path.size()) {
        path.resize(path.size() * 2);
    }
    path.resize(length);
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
