#include "runtime/win32/form/dpi_scaling.h"

#include <utility>

#include "runtime/win32/device_context.h"
#include "runtime/win32/form/unit_font.h"

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// GetDpiForWindow exists from Windows 10 1607 on; before that the system DPI is the only one.
GetDpiForWindowFunction FindGetDpiForWindow() {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (user32 == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
}

int SystemDpi() {
    const WindowDC screen(nullptr);
    return GetDeviceCaps(screen.get(), LOGPIXELSY);
}

}  // namespace

int WindowDpi(HWND window) {
    static const GetDpiForWindowFunction getDpiForWindow = FindGetDpiForWindow();
    const int dpi =
        getDpiForWindow != nullptr ? static_cast<int>(getDpiForWindow(window)) : SystemDpi();
    return dpi > 0 ? dpi : kStoredDpi;
}

int ScaleToDpi(int stored, int dpi) {
    return MulDiv(stored, dpi, kStoredDpi);
}

RECT ScaleToDpi(const RECT& stored, int dpi) {
    return {ScaleToDpi(stored.left, dpi), ScaleToDpi(stored.top, dpi),
            ScaleToDpi(stored.right, dpi), ScaleToDpi(stored.bottom, dpi)};
}

SIZE ScaleToDpi(const SIZE& stored, int dpi) {
    return {ScaleToDpi(stored.cx, dpi), ScaleToDpi(stored.cy, dpi)};
}

void ApplyWindowDpi(LoadedWindow& window, int dpi, const RECT& suggested) {
    window.dpi = dpi;
    SetWindowPos(window.frame, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    for (LoadedUnit& unit : window.units) {
        if (unit.handle == nullptr) {
            continue;
        }
        const RECT bounds = ScaleToDpi(unit.description->bounds, dpi);
        SetWindowPos(unit.handle, nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
                     bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
        // The old font lives until the unit has let go of it. A single-line edit box fits its
        // height to the new font as it takes it.
        UniqueFont font = CreateUnitFont(unit.description->font, dpi);
        SendMessageW(unit.handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOrDefault(font)), TRUE);
        unit.font = std::move(font);
        InvalidateRect(unit.handle, nullptr, TRUE);
    }
}
