#include "runtime/win32/form/copy_key.h"

#include "runtime/events.h"

namespace {

bool IsEditBoxWithSelection(const LoadedUnit* unit) {
    if (unit == nullptr || SettingsOf<EditSettings>(*unit) == nullptr) {
        return false;
    }
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(unit->handle, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    return start != end;
}

}  // namespace

bool OnCopyKey(const LoadedWindow& window, const LoadedUnit* focused) {
    const std::string_view name = window.description->name;
    if (IsEditBoxWithSelection(focused) || !IsEventBound(name, kCopyKeyEvent)) {
        return false;
    }
    RaiseUnitEvent(name, kCopyKeyEvent);
    return true;
}
