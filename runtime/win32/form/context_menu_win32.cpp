#include "runtime/win32/form/context_menu_win32.h"

#include "runtime/win32/form/loaded_window.h"
#include "runtime/win32/utf16.h"

UniqueMenu BuildContextMenu(std::span<const MenuItem> items) {
    UniqueMenu menu(CreatePopupMenu());
    UINT_PTR command = 0;
    for (const MenuItem& item : items) {
        const UINT state = item.enabled ? MF_ENABLED : MF_GRAYED;
        AppendMenuW(menu.get(), MF_STRING | state, ++command, ToWide(item.text).c_str());
    }
    return menu;
}

int ShowContextMenu(std::span<const MenuItem> items) {
    const LoadedWindow* window = CurrentWindow();
    if (window == nullptr || items.empty()) {
        return 0;
    }
    const UniqueMenu menu = BuildContextMenu(items);
    // Where the mouse was when the click that asked for the menu arrived.
    const DWORD place = GetMessagePos();
    return TrackPopupMenuEx(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                            static_cast<short>(LOWORD(place)), static_cast<short>(HIWORD(place)),
                            window->frame, nullptr);
}
