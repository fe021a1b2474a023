#include "ui/button_unit.h"

#include "ui/unit_font.h"

namespace {

DWORD HorizontalStyle(Align align) {
    switch (align) {
        case Align::Near:
            return BS_LEFT;
        case Align::Centre:
            return BS_CENTER;
        case Align::Far:
            return BS_RIGHT;
    }
    return BS_CENTER;
}

DWORD VerticalStyle(Align align) {
    switch (align) {
        case Align::Near:
            return BS_TOP;
        case Align::Centre:
            return BS_VCENTER;
        case Align::Far:
            return BS_BOTTOM;
    }
    return BS_VCENTER;
}

}  // namespace

DWORD ButtonStyles(const UnitDescription& unit, const ButtonSettings& settings) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_MULTILINE;
    if (unit.tabStop) {
        style |= WS_TABSTOP;
    }
    style |= settings.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return style | HorizontalStyle(settings.horizontalAlign) |
           VerticalStyle(settings.verticalAlign);
}

bool CreateButton(HWND parent, LoadedUnit& unit) {
    const ButtonSettings& settings = *SettingsOf<ButtonSettings>(unit);
    if (!CreateUnitWindow(parent, unit, "BUTTON", settings.caption,
                          ButtonStyles(*unit.description, settings), 0)) {
        return false;
    }
    SendMessageA(unit.handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOrDefault(unit.font)), TRUE);
    return true;
}

bool IsDefaultButton(const LoadedUnit& unit) {
    if (!SettingsOf<ButtonSettings>(unit)) {
        return false;
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(unit.handle, GWL_STYLE));
    return (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}
