#include <windows.h>

#include "runtime/message_box.h"
#include "runtime/win32/utf16.h"

void ShowMessageBox(std::string_view text, int icon) {
    // A box without owner activates no window in particular when it closes; the user goes on
    // in the window that was active before, so it gets the activation (and its focus) back.
    const HWND active = GetActiveWindow();
    MessageBoxW(nullptr, ToWide(text).c_str(), L"信息：",
                MB_OK | MB_TASKMODAL | static_cast<UINT>(icon));
    if (active != nullptr && IsWindow(active)) {
        SetActiveWindow(active);
    }
}
