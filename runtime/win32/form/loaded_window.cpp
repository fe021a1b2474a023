#include "runtime/win32/form/loaded_window.h"

#include <algorithm>
#include <list>

#include "runtime/win32/form/dpi_scaling.h"
#include "runtime/win32/utf16.h"

namespace {

// A list, so that a window keeps its address while others come and go.
std::list<LoadedWindow> loadedWindows;

}  // namespace

LoadedWindow* CurrentWindow() {
    return loadedWindows.empty() ? nullptr : &loadedWindows.front();
}

LoadedWindow* LoadedWindowOf(const WindowDescription& description) {
    const auto found = std::ranges::find(loadedWindows, &description, &LoadedWindow::description);
    return found == loadedWindows.end() ? nullptr : &*found;
}

LoadedWindow* WindowHolding(HWND handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    const HWND root = GetAncestor(handle, GA_ROOT);
    const auto found = std::ranges::find(loadedWindows, root, &LoadedWindow::frame);
    return found == loadedWindows.end() ? nullptr : &*found;
}

LoadedWindow* StartLoadedWindow(const WindowDescription& description) {
    if (LoadedWindowOf(description) != nullptr) {
        return nullptr;
    }
    LoadedWindow& window = loadedWindows.emplace_back();
    window.description = &description;
    window.units.reserve(description.units.size());
    for (const UnitDescription& unit : description.units) {
        const int controlId = static_cast<int>(window.units.size()) + 1;
        window.units.push_back({.description = &unit, .controlId = controlId});
    }
    return &window;
}

void ForgetLoadedWindow(const LoadedWindow& window) {
    loadedWindows.remove_if([&window](const LoadedWindow& loaded) { return &loaded == &window; });
}

LoadedUnit* FindUnit(std::string_view name) {
    for (LoadedWindow& window : loadedWindows) {
        for (LoadedUnit& unit : window.units) {
            if (unit.description->name == name) {
                return &unit;
            }
        }
    }
    return nullptr;
}

LoadedUnit* FindUnit(HWND handle) {
    if (handle == nullptr) {
        return nullptr;
    }
    for (LoadedWindow& window : loadedWindows) {
        for (LoadedUnit& unit : window.units) {
            if (unit.handle == handle) {
                return &unit;
            }
        }
    }
    return nullptr;
}

bool CreateUnitWindow(HWND parent, LoadedUnit& unit, const wchar_t* className,
                      std::string_view text, DWORD style, DWORD exStyle, void* creationParameter) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    const LoadedWindow* window = WindowHolding(parent);
    const RECT bounds = ScaleToDpi(unit.description->bounds, window ? window->dpi : kStoredDpi);
    unit.handle = CreateWindowExW(
        exStyle, className, ToWide(text).c_str(), style, bounds.left, bounds.top,
        bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(unit.controlId)), instance, creationParameter);
    return unit.handle != nullptr;
}
