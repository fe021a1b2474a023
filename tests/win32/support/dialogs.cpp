#include "tests/win32/support/dialogs.h"

#include <iterator>

#include "runtime/win32/utf16.h"
#include "tests/win32/support/wait_until.h"

namespace {

constexpr DWORD kMessageTimeoutMs = 5000;
constexpr int kMessageText = 0xFFFF;

struct Search {
    DWORD processId;
    std::string_view caption;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<Search*>(searchAddress);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search.processId && IsWindowVisible(window) && ClassOf(window) == "#32770" &&
        (search.caption.empty() || TextOf(window) == search.caption)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindDialog(DWORD processId, std::string_view caption) {
    Search search{processId, caption, nullptr};
    EnumWindows(MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND FindOwnDialog() {
    Search search{GetCurrentProcessId(), {}, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForDialog(DWORD processId, std::string_view caption) {
    HWND dialog = nullptr;
    WaitUntil([&] { return (dialog = FindDialog(processId, caption)) != nullptr; });
    return dialog;
}

bool AnswerDialog(HWND dialog, int command) {
    PostMessageW(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
    if (WaitUntil([&] { return !IsWindowVisible(dialog); })) {
        return true;
    }
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
    return false;
}

std::string TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied);
    return ToUtf8(std::wstring_view(text, copied));
}

std::string ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, std::size(name));
    return ToUtf8(name);
}

std::string MessageBoxText(HWND box) {
    return TextOf(GetDlgItem(box, kMessageText));
}
