#include "runtime/win32/form/stored_windows.h"

#include <algorithm>

namespace {

std::span<const WindowDescription> storedWindows;

}  // namespace

void RegisterStoredWindows(std::span<const WindowDescription> windows) {
    storedWindows = windows;
}

const WindowDescription* FindWindowDescription(int windowId) {
    const auto found = std::ranges::find(storedWindows, windowId, &WindowDescription::id);
    return found == storedWindows.end() ? nullptr : &*found;
}

bool IsStoredUnit(std::string_view unit) {
    return std::ranges::any_of(storedWindows, [unit](const WindowDescription& window) {
        return (!window.name.empty() && window.name == unit) ||
               std::ranges::any_of(window.units, [unit](const UnitDescription& description) {
                   return description.name == unit;
               });
    });
}
