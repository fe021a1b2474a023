#include "runtime/win32/form/dropped_files_win32.h"

#include <string>
#include <vector>

#include "runtime/dropped_files.h"
#include "runtime/events.h"
#include "runtime/win32/utf16.h"

namespace {

// The names of the drop whose routine is running.
std::vector<std::string> droppedFiles;

std::vector<std::string> NamesOf(HDROP drop) {
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    std::vector<std::string> names;
    for (UINT index = 0; index < count; ++index) {
        std::wstring name(DragQueryFileW(drop, index, nullptr, 0), L'\0');
        DragQueryFileW(drop, index, name.data(), static_cast<UINT>(name.size() + 1));
        names.push_back(ToUtf8(name));
    }
    return names;
}

bool TakesDrops(const LoadedWindow* window) {
    return window != nullptr && IsWindowEnabled(window->frame) && !EventRoutineRunning();
}

}  // namespace

void AcceptDroppedFiles(const LoadedWindow& window) {
    if (IsEventBound(window.description->name, kFilesDroppedEvent)) {
        DragAcceptFiles(window.frame, TRUE);
    }
}

void OnDropFiles(HDROP drop) {
    const LoadedWindow* window = CurrentWindow();
    const bool taken = TakesDrops(window);
    std::vector<std::string> names = taken ? NamesOf(drop) : std::vector<std::string>{};
    // The receiver frees the drop, whether or not it takes it.
    DragFinish(drop);
    if (!taken) {
        return;
    }
    droppedFiles = std::move(names);
    RaiseUnitEvent(window->description->name, kFilesDroppedEvent);
    droppedFiles.clear();
}

std::vector<std::string> DroppedFiles() {
    return droppedFiles;
}
