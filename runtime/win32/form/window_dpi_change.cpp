#include "runtime/win32/form/window_dpi_change.h"

#include <utility>

#include "runtime/win32/form/dpi_scaling.h"
#include "runtime/win32/form/unit_font.h"
#include "runtime/win32/form/window_layout.h"

void ApplyWindowDpi(LoadedWindow& window, int dpi, const RECT& suggested) {
    window.storedClient = {MulDiv(window.storedClient.cx, dpi, window.dpi),
                           MulDiv(window.storedClient.cy, dpi, window.dpi)};
    window.dpi = dpi;
    SetWindowPos(window.frame, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    LayOutUnits(window);
    for (LoadedUnit& unit : window.units) {
        if (unit.handle == nullptr) {
            continue;
        }
        // The old font lives until the unit has let go of it. A single-line edit box fits its
        // height to the new font as it takes it.
        UniqueFont font = CreateUnitFont(unit.description->font, dpi);
        SendMessageW(unit.handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOrDefault(font)), TRUE);
        unit.font = std::move(font);
        InvalidateRect(unit.handle, nullptr, TRUE);
    }
}
