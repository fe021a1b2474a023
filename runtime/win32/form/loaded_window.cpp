#include "runtime/win32/form/loaded_window.h"

#include <optional>

#include "runtime/win32/form/dpi_scaling.h"
#include "runtime/win32/utf16.h"

namespace {

std::optional<LoadedWindow> loadedWindow;

}  // namespace

LoadedWindow* CurrentWindow() {
    return loadedWindow ? &*loadedWindow : nullptr;
}

LoadedWindow* StartLoadedWindow(const WindowDescription& description) {
    if (loadedWindow) {
        return nullptr;
    }
    loadedWindow.emplace();
    loadedWindow->description = &description;
    loadedWindow->units.reserve(description.units.size());
    for (const UnitDescription& unit : description.units) {
        const int controlId = static_cast<int>(loadedWindow->units.size()) + 1;
        loadedWindow->units.push_back({.description = &unit, .controlId = controlId});
    }
    return &*loadedWindow;
}

void ForgetLoadedWindow() {
    loadedWindow.reset();
}

LoadedUnit* FindUnit(std::string_view name) {
    if (!loadedWindow) {
        return nullptr;
    }
    for (LoadedUnit& unit : loadedWindow->units) {
        if (unit.description->name == name) {
            return &unit;
        }
    }
    return nullptr;
}

LoadedUnit* FindUnit(HWND handle) {
    if (!loadedWindow || handle == nullptr) {
        return nullptr;
    }
    for (LoadedUnit& unit : loadedWindow->units) {
        if (unit.handle == handle) {
            return &unit;
        }
    }
    return nullptr;
}

bool CreateUnitWindow(HWND parent, LoadedUnit& unit, const wchar_t* className,
                      std::string_view text, DWORD style, DWORD exStyle, void* creationParameter) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    const RECT bounds =
        ScaleToDpi(unit.description->bounds, loadedWindow ? loadedWindow->dpi : kStoredDpi);
    unit.handle = CreateWindowExW(
        exStyle, className, ToWide(text).c_str(), style, bounds.left, bounds.top,
        bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(unit.controlId)), instance, creationParameter);
    return unit.handle != nullptr;
}
