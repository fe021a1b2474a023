#include "runtime/win32/form/dpi_scaling.h"

#include "runtime/win32/device_context.h"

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
