#include <windows.h>

#include <string>

#include "runtime/message_box.h"

void ShowMessageBox(std::string_view text, int icon) {
    const std::string nulTerminated(text);
    MessageBoxA(nullptr, nulTerminated.c_str(), "信息：",
                MB_OK | MB_TASKMODAL | static_cast<UINT>(icon));
}
