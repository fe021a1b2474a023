#include "runtime/win32/form/label_unit.h"

#include "runtime/win32/device_context.h"
#include "runtime/win32/form/unit_font.h"
#include "runtime/win32/form/unit_look.h"
#include "runtime/win32/utf16.h"

namespace {

constexpr wchar_t kLabelClass[] = L"QuilmarLabel";

// The DrawText flags that lay out a label's caption.
UINT LabelTextFlags(const LabelSettings& settings) {
    UINT flags = DT_NOCLIP | ByAlign(settings.horizontalAlign, DT_LEFT, DT_CENTER, DT_RIGHT);
    if (settings.wordWrap) {
        return flags | DT_WORDBREAK;
    }
    return flags | DT_SINGLELINE | ByAlign(settings.verticalAlign, DT_TOP, DT_VCENTER, DT_BOTTOM);
}

// Fills the label with its background colour, as it is at this moment, and draws the caption.
void OnPaint(HWND window, const LoadedUnit& unit) {
    const LabelSettings& settings = *SettingsOf<LabelSettings>(unit);
    const PaintDC dc(window);
    RECT client;
    GetClientRect(window, &client);
    const UniqueBrush background = CreateColourBrush(settings.backColour);
    FillRect(dc.get(), &client, background.get());
    if (!unit.text.empty()) {
        SetBkMode(dc.get(), TRANSPARENT);
        SetTextColor(dc.get(), ResolveColour(unit.textColour));
        const SelectedObject font(dc.get(), FontOrDefault(unit.font));
        const std::wstring caption = ToWide(unit.text);
        DrawTextW(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &client,
                  LabelTextFlags(settings));
    }
}

LRESULT CALLBACK LabelProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    const auto* unit =
        reinterpret_cast<const LoadedUnit*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
        // Painting fills the whole label, so erasing first would only flicker.
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT:
            OnPaint(window, *unit);
            return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterLabelClass(HINSTANCE instance) {
    WNDCLASSW labelClass{};
    if (GetClassInfoW(instance, kLabelClass, &labelClass)) {
        return true;
    }
    labelClass.style = CS_HREDRAW | CS_VREDRAW;
    labelClass.lpfnWndProc = LabelProcedure;
    labelClass.hInstance = instance;
    labelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    labelClass.lpszClassName = kLabelClass;
    return RegisterClassW(&labelClass) != 0;
}

}  // namespace

bool CreateLabel(HWND parent, LoadedUnit& unit) {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
    if (!RegisterLabelClass(instance)) {
        return false;
    }
    const LabelSettings& settings = *SettingsOf<LabelSettings>(unit);
    const BorderStyles border = StylesOfBorder(settings.border);
    unit.text = settings.caption;
    unit.textColour = settings.textColour;
    return CreateUnitWindow(parent, unit, kLabelClass, unit.text,
                            WS_CHILD | WS_CLIPSIBLINGS | border.style, border.exStyle, &unit);
}

void SetLabelCaption(LoadedUnit& unit, std::string_view caption) {
    unit.text = caption;
    SetWindowTextW(unit.handle, ToWide(unit.text).c_str());
    InvalidateRect(unit.handle, nullptr, FALSE);
}

void SetLabelTextColour(LoadedUnit& unit, COLORREF colour) {
    unit.textColour = colour;
    InvalidateRect(unit.handle, nullptr, FALSE);
}
