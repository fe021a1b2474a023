#include <windows.h>

#include <string>

#include "runtime/message_box.h"

void ShowMessageBox(std::string_view text, int icon) {
    // A box without owner activates no window in particular when it closes; the user goes on
    // in the window that was active before, so it gets the activation (and its focus) back.
    const HWND active = GetActiveWindow();
    const std::string nulTerminated(text);
    MessageBoxA(nullptr, nulTerminated.c_str(), "信息：",
                MB_OK | MB_TASKMODAL | static_cast<UINT>(icon));
    if (active != nullptr && IsWindow(active)) {
        SetActiveWindow(active);
    }
}
