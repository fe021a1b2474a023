#include "runtime/win32/form/edit_unit.h"

#include <commctrl.h>

#include <algorithm>

#include "runtime/events.h"
#include "runtime/win32/device_context.h"
#include "runtime/win32/form/unit_font.h"
#include "runtime/win32/form/unit_look.h"
#include "runtime/win32/utf16.h"

namespace {

constexpr UINT_PTR kBandSubclassId = 1;

// The box whose content is being replaced by a write: the notifications that the replacement
// itself causes are not its content-changed event.
const LoadedUnit* replacingUnit = nullptr;

int TextHeight(HWND window, HFONT font, const wchar_t* sample) {
    const WindowDC dc(window);
    const SelectedObject selected(dc.get(), font);
    SIZE extent{};
    GetTextExtentPoint32W(dc.get(), sample, lstrlenW(sample), &extent);
    return extent.cy;
}

// A single-line box is at least as high as a line of its font plus its edges; a higher box
// stays as it is. Its text band then follows the font, and the frame is recomputed around it.
void FitSingleLineBox(HWND window, LoadedUnit& unit) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
    const int minimumHeight = TextHeight(window, font, L"吴") + 2 * GetSystemMetrics(SM_CYEDGE);
    unit.textBandHeight = TextHeight(window, font, L"W");
    RECT bounds;
    GetWindowRect(window, &bounds);
    const int height = std::max<int>(bounds.bottom - bounds.top, minimumHeight);
    SetWindowPos(window, nullptr, 0, 0, bounds.right - bounds.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Shrinks the client area, whose size the default has just computed, to the centred band.
void CentreBand(RECT& client, int bandHeight) {
    const int clientHeight = client.bottom - client.top;
    if (bandHeight <= 0 || bandHeight >= clientHeight) {
        return;
    }
    client.top += (clientHeight - bandHeight) / 2;
    client.bottom = client.top + bandHeight;
}

// Paints the margins above and below the band, which the control does not paint itself.
void PaintBandMargins(HWND window, const LoadedUnit& unit) {
    RECT outer;
    GetWindowRect(window, &outer);
    RECT band;
    GetClientRect(window, &band);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&band), 2);
    OffsetRect(&band, -outer.left, -outer.top);
    // The band spans the whole inner width, so its left inset is the thickness of the border.
    const int border = band.left;
    const RECT above{band.left, border, band.right, band.top};
    const RECT below{band.left, band.bottom, band.right, outer.bottom - outer.top - border};
    const WindowDC dc(window, WindowDC::Area::WholeWindow);
    const UniqueBrush brush = CreateColourBrush(SettingsOf<EditSettings>(unit)->backColour);
    FillRect(dc.get(), &above, brush.get());
    FillRect(dc.get(), &below, brush.get());
}

LRESULT CALLBACK BandProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR reference) {
    auto& unit = *reinterpret_cast<LoadedUnit*>(reference);
    switch (message) {
        // The band follows the font.
        case WM_SETFONT: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            FitSingleLineBox(window, unit);
            return result;
        }
        // The client area is the band; the rest of the inside becomes frame.
        case WM_NCCALCSIZE: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            CentreBand(*reinterpret_cast<RECT*>(lParam), unit.textBandHeight);
            return result;
        }
        case WM_NCPAINT: {
            const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
            PaintBandMargins(window, unit);
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(window, BandProcedure, kBandSubclassId);
            break;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

DWORD EditBoxStyles(const UnitDescription& unit, const EditSettings& settings) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    if (unit.tabStop) {
        style |= WS_TABSTOP;
    }
    if (!settings.hideSelection) {
        style |= ES_NOHIDESEL;
    }
    if (settings.multiLine) {
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        const bool horizontal = settings.scrollBars == ScrollBars::Horizontal ||
                                settings.scrollBars == ScrollBars::Both;
        const bool vertical =
            settings.scrollBars == ScrollBars::Vertical || settings.scrollBars == ScrollBars::Both;
        if (horizontal) {
            style |= WS_HSCROLL | ES_AUTOHSCROLL;
        }
        if (vertical) {
            style |= WS_VSCROLL;
        }
    } else {
        style |= ES_AUTOHSCROLL;
    }
    style |= ByAlign(settings.horizontalAlign, ES_LEFT, ES_CENTER, ES_RIGHT);
    if (settings.letterCase == LetterCase::Lower) {
        style |= ES_LOWERCASE;
    } else if (settings.letterCase == LetterCase::Upper) {
        style |= ES_UPPERCASE;
    }
    return style;
}

bool CreateEditBox(HWND parent, LoadedUnit& unit) {
    const EditSettings& settings = *SettingsOf<EditSettings>(unit);
    if (!CreateUnitWindow(parent, unit, L"EDIT", settings.text,
                          EditBoxStyles(*unit.description, settings), 0)) {
        return false;
    }
    if (!settings.multiLine) {
        SetWindowSubclass(unit.handle, BandProcedure, kBandSubclassId,
                          reinterpret_cast<DWORD_PTR>(&unit));
    }
    SendMessageW(unit.handle, WM_SETFONT, reinterpret_cast<WPARAM>(FontOrDefault(unit.font)), TRUE);
    SendMessageW(unit.handle, EM_LIMITTEXT, settings.maxLength, 0);
    SendMessageW(unit.handle, EM_SETSEL, settings.selectionStart,
                 settings.selectionStart + settings.selectionLength);
    SendMessageW(unit.handle, EM_SCROLLCARET, 0, 0);
    // The border comes after creation: an EDIT control created with WS_BORDER takes the style off
    // and draws a line inside its client area instead, while applied afterwards every border is
    // a frame of the window. Frame styles take effect only with a frame change, which recomputes
    // the non-client area (for a single-line box through the band's WM_NCCALCSIZE) and draws it.
    const BorderStyles border = StylesOfBorder(settings.border);
    SetWindowLongPtrW(unit.handle, GWL_STYLE,
                      GetWindowLongPtrW(unit.handle, GWL_STYLE) | border.style);
    SetWindowLongPtrW(unit.handle, GWL_EXSTYLE, border.exStyle);
    SetWindowPos(unit.handle, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return true;
}

std::string GetEditText(const LoadedUnit& unit) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(unit.handle)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(unit.handle, text.data(), static_cast<int>(text.size()))));
    return ToUtf8(text);
}

void SetEditText(LoadedUnit& unit, std::string_view text) {
    const std::wstring content = ToWide(text);
    replacingUnit = &unit;
    SetWindowTextW(unit.handle, content.c_str());
    replacingUnit = nullptr;
    RaiseUnitEvent(unit.description->name, kContentChangedEvent);
}

void OnEditChanged(const LoadedUnit& unit) {
    if (&unit != replacingUnit) {
        RaiseUnitEvent(unit.description->name, kContentChangedEvent);
    }
}

HBRUSH PrepareEditColours(const LoadedUnit& unit, HDC dc) {
    const EditSettings& settings = *SettingsOf<EditSettings>(unit);
    SetTextColor(dc, ResolveColour(settings.textColour));
    SetBkColor(dc, ResolveColour(settings.backColour));
    // The DC brush takes the colour of this DC, so no brush has to be kept per box.
    SetDCBrushColor(dc, ResolveColour(settings.backColour));
    return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

bool EditClaimsKey(const LoadedUnit& unit, WPARAM virtualKey) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(unit.handle, GWL_STYLE));
    return virtualKey == VK_RETURN && (style & ES_MULTILINE) != 0 && (style & ES_READONLY) == 0;
}
