#include "runtime/win32/form/focus_keys.h"

#include <algorithm>

#include "runtime/win32/form/button_unit.h"
#include "runtime/win32/form/copy_key.h"
#include "runtime/win32/form/edit_unit.h"

namespace {

// The unit's own visible flag: the whole window may still be hidden while it is being loaded.
bool TakesFocus(HWND unit) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(unit, GWL_STYLE));
    return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

bool IsHeld(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

// The focused unit of the window, or nullptr when the focus is elsewhere.
LoadedUnit* FocusedUnit() {
    return FindUnit(GetFocus());
}

void MoveFocus(LoadedWindow& window, bool backwards) {
    const std::vector<LoadedUnit*> order = FocusOrder(window);
    if (order.empty()) {
        return;
    }
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    const auto current = std::find(order.begin(), order.end(), FocusedUnit()) - order.begin();
    std::ptrdiff_t next = 0;
    if (current < count) {
        next = (current + (backwards ? count - 1 : 1)) % count;
    }
    SetFocus(order[static_cast<std::size_t>(next)]->handle);
}

bool IsEnabledDefaultButton(const LoadedUnit& unit) {
    return IsDefaultButton(unit) && IsWindowEnabled(unit.handle);
}

// Enter that the focused unit does not claim: clicks the focused unit when it is an enabled
// default button; otherwise moves the focus when the window lets Enter do that; otherwise clicks
// the first enabled default button in stored order. False when Enter does nothing here.
bool OnEnter(LoadedWindow& window, const LoadedUnit* focused) {
    if (focused != nullptr && IsEnabledDefaultButton(*focused)) {
        SendMessageW(focused->handle, BM_CLICK, 0, 0);
        return true;
    }
    if (window.description->enterMovesFocus) {
        MoveFocus(window, false);
        return true;
    }
    for (const LoadedUnit& unit : window.units) {
        if (IsEnabledDefaultButton(unit)) {
            SendMessageW(unit.handle, BM_CLICK, 0, 0);
            return true;
        }
    }
    return false;
}

bool UnitClaimsKey(const LoadedUnit* unit, WPARAM virtualKey) {
    return unit != nullptr && SettingsOf<EditSettings>(*unit) != nullptr &&
           EditClaimsKey(*unit, virtualKey);
}

}  // namespace

std::vector<LoadedUnit*> FocusOrder(LoadedWindow& window) {
    std::vector<LoadedUnit*> order;
    for (auto unit = window.units.rbegin(); unit != window.units.rend(); ++unit) {
        if (unit->description->tabStop && unit->handle != nullptr && TakesFocus(unit->handle)) {
            order.push_back(&*unit);
        }
    }
    std::stable_sort(order.begin(), order.end(), [](const LoadedUnit* a, const LoadedUnit* b) {
        return a->description->tabOrder < b->description->tabOrder;
    });
    return order;
}

void RestoreFocus(LoadedWindow& window) {
    if (FindUnit(window.rememberedFocus) != nullptr && TakesFocus(window.rememberedFocus)) {
        SetFocus(window.rememberedFocus);
        return;
    }
    const std::vector<LoadedUnit*> order = FocusOrder(window);
    if (!order.empty()) {
        SetFocus(order.front()->handle);
    }
}

void EnableUnit(LoadedWindow& window, const LoadedUnit& unit, bool enabled) {
    const bool hadFocus = GetFocus() == unit.handle;
    EnableWindow(unit.handle, enabled ? TRUE : FALSE);
    if (hadFocus && !enabled) {
        RestoreFocus(window);
    }
}

void RememberFocus(LoadedWindow& window) {
    if (LoadedUnit* focused = FocusedUnit()) {
        window.rememberedFocus = focused->handle;
    }
}

bool PreTranslateWindowKey(const MSG& message) {
    LoadedWindow* window = WindowHolding(message.hwnd);
    if (window == nullptr || message.message != WM_KEYDOWN) {
        return false;
    }
    const WPARAM key = message.wParam;
    LoadedUnit* focused = FocusedUnit();
    const bool ctrl = IsHeld(VK_CONTROL);
    const bool shift = IsHeld(VK_SHIFT);
    const bool alt = IsHeld(VK_MENU);
    if (key == 'C' && ctrl && !shift && !alt) {
        return OnCopyKey(*window, focused);
    }
    // With Ctrl, Alt or (except for Tab) Shift held, these are other keys.
    if (ctrl || alt || (shift && key != VK_TAB) || UnitClaimsKey(focused, key)) {
        return false;
    }
    switch (key) {
        case VK_TAB:
            MoveFocus(*window, shift);
            return true;
        case VK_ESCAPE:
            if (!window->description->escCloses) {
                return false;
            }
            SendMessageW(window->frame, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        case VK_RETURN:
            return OnEnter(*window, focused);
    }
    return false;
}
