#include "tests/win32/runtime/box_finder.h"

namespace {

struct Search {
    const char* caption;
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchBox(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<Search*>(searchAddress);
    char className[16] = {};
    char caption[64] = {};
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    GetClassNameA(window, className, sizeof className);
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof caption, reinterpret_cast<LPARAM>(caption),
                        SMTO_ABORTIFHUNG, 2000, nullptr);
    if (processId == search.processId && std::string(className) == "#32770" &&
        std::string(caption) == search.caption) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND WaitForMessageBox(const char* caption, DWORD processId) {
    Search search{caption, processId, nullptr};
    for (int attempt = 0; attempt < 300 && search.found == nullptr; ++attempt) {
        Sleep(100);
        EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
    }
    return search.found;
}

std::string MessageBoxText(HWND box) {
    char text[1024] = {};
    // Another process's text: GetWindowText answers nothing across processes under Wine.
    SendMessageTimeoutA(GetDlgItem(box, 0xFFFF), WM_GETTEXT, sizeof text,
                        reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, nullptr);
    return text;
}

void PressOk(HWND box) {
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}
