#include "tests/e2e/checksum_menu.h"

#include <gtest/gtest.h>

#include <cstring>

#include "runtime/win32/utf16.h"

namespace {

struct MenuSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchMenu(HWND window, LPARAM searchAddress) {
    auto& search = *reinterpret_cast<MenuSearch*>(searchAddress);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    if (processId == search.processId && IsWindowVisible(window) && ClassOf(window) == "#32768") {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindMenu(const CheckerProcess& checker) {
    MenuSearch search{0, nullptr};
    GetWindowThreadProcessId(checker.window(), &search.processId);
    EnumWindows(MatchMenu, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The clipboard keeps a window of the copying process as its owner: without one, it would let
// the data be set under Windows only by chance.
HWND ClipboardOwner() {
    static const HWND owner =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return owner;
}

}  // namespace

// The button goes down and up at the point, which the input carries: a pointer moved to it
// before could still be moved back by a motion from earlier that the program takes late.
void ClickAt(POINT point, DWORD down, DWORD up) {
    INPUT clicks[2] = {};
    for (INPUT& click : clicks) {
        click.type = INPUT_MOUSE;
        click.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        click.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | down;
    clicks[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | up;
    SendInput(2, clicks, sizeof(INPUT));
}

HWND OpenChecksumMenu(const CheckerProcess& checker) {
    // A message box that has just closed may not have given the window its input and focus back
    // yet: a click on a disabled window is lost, and a menu opened before the window is active
    // again is closed by the activation that follows.
    SetForegroundWindow(checker.window());
    WaitUntil([&] {
        return IsWindowEnabled(checker.window()) != FALSE &&
               GetForegroundWindow() == checker.window() && checker.Focus() != nullptr;
    });
    RECT place;
    GetWindowRect(checker.Unit(UnitId::Result), &place);
    ClickAt({(place.left + place.right) / 2, (place.top + place.bottom) / 2}, MOUSEEVENTF_RIGHTDOWN,
            MOUSEEVENTF_RIGHTUP);
    HWND menu = nullptr;
    WaitUntil([&] { return (menu = FindMenu(checker)) != nullptr; });
    return menu;
}

void ClickMenuItem(HWND menu, int place, int count) {
    RECT area;
    GetWindowRect(menu, &area);
    const int height = area.bottom - area.top;
    ClickAt({(area.left + area.right) / 2, area.top + height * (2 * place - 1) / (2 * count)},
            MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
}

bool ChecksumMenuCloses(const CheckerProcess& checker) {
    return WaitUntil([&] { return FindMenu(checker) == nullptr; });
}

std::optional<std::string> BoxOfMenuItem(const CheckerProcess& checker, int place, int count) {
    HWND box = nullptr;
    for (int attempt = 0; attempt < 3 && box == nullptr; ++attempt) {
        const HWND menu = OpenChecksumMenu(checker);
        if (menu != nullptr) {
            ClickMenuItem(menu, place, count);
            EXPECT_TRUE(ChecksumMenuCloses(checker));
            box = checker.WaitForDialog();
        }
    }
    if (box == nullptr) {
        return std::nullopt;
    }
    const std::string message = MessageBoxText(box);
    EXPECT_TRUE(AnswerDialog(box, IDOK));
    return message;
}

bool CopyToClipboard(const std::string& text) {
    // The Checker may hold the clipboard open for a moment.
    if (!WaitUntil([] { return OpenClipboard(ClipboardOwner()) != FALSE; })) {
        return false;
    }
    EmptyClipboard();
    const std::wstring wide = ToWide(text);
    const std::size_t size = (wide.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    bool placed = false;
    if (void* bytes = memory != nullptr ? GlobalLock(memory) : nullptr) {
        std::memcpy(bytes, wide.c_str(), size);
        GlobalUnlock(memory);
        placed = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    }
    if (!placed && memory != nullptr) {
        GlobalFree(memory);
    }
    CloseClipboard();
    return placed;
}

std::optional<std::wstring> ClipboardText() {
    // Another process may hold the clipboard open for a moment.
    if (!WaitUntil([] { return OpenClipboard(nullptr) != FALSE; })) {
        return std::nullopt;
    }
    std::optional<std::wstring> text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    ASSERT_TRUE(WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }));
    EmptyClipboard();
    CloseClipboard();
}
