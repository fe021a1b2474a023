#include "runtime/win32/form/button_unit.h"

#include "runtime/win32/form/unit_font.h"
#include "runtime/win32/form/unit_look.h"
#include "runtime/win32/utf16.h"

DWORD ButtonStyles(const UnitDescription& unit, const ButtonSettings& settings) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | BS_MULTILINE;
    if (unit.tabStop) {
        style |= WS_TABSTOP;
    }
    style |= settings.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return style | ByAlign(settings.horizontalAlign, BS_LEFT, BS_CENTER, BS_RIGHT) |
           ByAlign(settings.verticalAlign, BS_TOP, BS_VCENTER, BS_BOTTOM);
}

bool CreateButton(HWND parent, LoadedUnit& unit) {
    const ButtonSettings& settings = *SettingsOf<ButtonSettings>(unit);
    if (!CreateUnitWindow(parent, unit, L"BUTTON", settings.caption,
                          ButtonStyles(*unit.description, settings), 0)) {
        return false;
    }
    SendMessageW(unit.handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOrDefault(unit.font)), TRUE);
    return true;
}

bool IsDefaultButton(const LoadedUnit& unit) {
    if (!SettingsOf<ButtonSettings>(unit)) {
        return false;
    }
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(unit.handle, GWL_STYLE));
    return (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

std::string GetButtonCaption(const LoadedUnit& unit) {
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(unit.handle)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(unit.handle, caption.data(), static_cast<int>(caption.size()))));
    return ToUtf8(caption);
}

void SetButtonCaption(const LoadedUnit& unit, std::string_view caption) {
    SetWindowTextW(unit.handle, ToWide(caption).c_str());
}

void SetDefaultButton(const LoadedUnit& unit, bool isDefault) {
    // Only the type changes. Windows takes the whole low word of the style from BM_SETSTYLE, so
    // the alignment and multi-line bits go along unchanged.
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(unit.handle, GWL_STYLE));
    const DWORD type = isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    SendMessageW(unit.handle, BM_SETSTYLE, (style & 0xFFFF & ~BS_TYPEMASK) | type, TRUE);
}
