/*
 * Drives the program from outside with window messages and simulated keys. The constructor starts
 * the process and polls until a visible window with the right title belongs to it; the methods
 * then reach the units through that handle. Texts are sent with a time limit, clicks are posted,
 * and keys pass through the system's input, which needs the window in front. The destructor asks
 * the window to close before it waits for the process to end.
 */
#include "tests/e2e/checker_process.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "runtime/win32/utf16.h"

namespace {

// Keeps a test from hanging when the program has stopped answering messages.
constexpr DWORD kMessageTimeoutMs = 5000;

}  // namespace

std::string CheckerCommandLine() {
    char path[MAX_PATH + 2] = {};
    std::snprintf(path, sizeof path, "\"Z:%s\"", QUILMAR_CHECKER_EXE);
    // A build path /build/x.exe ends up as "Z:\build\x.exe", quotes included, so that spaces in it
    // do not split the command line.
    std::replace(std::begin(path), std::end(path), '/', '\\');
    return path;
}

HWND FindCheckerWindow() {
    return FindWindowW(nullptr, ToWide(kCheckerTitle).c_str());
}

CheckerProcess::CheckerProcess(const std::string& arguments)
    : process_(CheckerCommandLine() + (arguments.empty() ? "" : " " + arguments)) {
    if (!process_.Started()) {
        return;
    }
    WaitUntil([this] {
        HWND candidate = FindCheckerWindow();
        DWORD owner = 0;
        GetWindowThreadProcessId(candidate, &owner);
        // The title alone could find another running copy, so the owner must be this process.
        // window_ is set only when all three conditions hold; if the wait runs out, it stays
        // nullptr.
        if (candidate != nullptr && owner == process_.Id() && IsWindowVisible(candidate)) {
            window_ = candidate;
        }
        return window_ != nullptr;
    });
}

CheckerProcess::~CheckerProcess() {
    // Also false for nullptr, with which PostMessageW would post to the calling thread's own
    // queue.
    if (IsWindow(window_)) {
        PostMessageW(window_, WM_CLOSE, 0, 0);
    }
    // A program that has not ended by then is ended by force.
    process_.ExitCode(10000);
}

bool CheckerProcess::WaitUntilReady() const {
    // The window is tested first because without one both Focus and Unit can be nullptr and would
    // compare equal.
    return window_ != nullptr && WaitUntil([this] { return Focus() == Unit(UnitId::Compute); });
}

void CheckerProcess::SetText(UnitId id, const std::string& text) const {
    DWORD_PTR result = 0;
    // Windows carries the text of WM_SETTEXT over to the other process, and the temporary wide
    // string lives until the call returns.
    SendMessageTimeoutW(Unit(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()),
                        SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
}

void CheckerProcess::Click(UnitId id) const {
    // Posted: a click that opens a modal box would block a sent message until the box closes.
    PostMessageW(Unit(id), BM_CLICK, 0, 0);
}

HWND CheckerProcess::Focus() const {
    GUITHREADINFO info{};
    // The call fails unless the size is set; info then stays zeroed and the result is nullptr.
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.MainThreadId(), &info);
    return info.hwndFocus;
}

void PressKeyIn(HWND window, WORD key, bool shift, bool ctrl) {
    // Keys go to the window in front: under Wine the window comes to the front a moment after it
    // was asked to, and keys sent before then reach nobody.
    SetForegroundWindow(window);
    WaitUntil([&] { return GetForegroundWindow() == window; });
    // Gathered first and sent in one call, so that no other input falls between them. Ctrl and
    // Shift go down before the key and come up after it in reverse order.
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtualKey, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (ctrl) {
        add(VK_CONTROL, 0);
    }
    if (shift) {
        add(VK_SHIFT, 0);
    }
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (shift) {
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    }
    if (ctrl) {
        add(VK_CONTROL, KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void CheckerProcess::PressKey(WORD key, bool shift, bool ctrl) const {
    PressKeyIn(window_, key, shift, ctrl);
}

HWND CheckerProcess::FindDialog() const {
    // The :: picks the free function; without it the member of the same name would hide it.
    return ::FindDialog(process_.Id());
}

HWND CheckerProcess::WaitForDialog() const {
    return ::WaitForDialog(process_.Id());
}

bool CheckerProcess::ChooseInDialog(const std::string& path) const {
    Click(UnitId::ChooseFile);
    const HWND dialog = WaitForDialog();
    const HWND nameBox = dialog != nullptr ? GetDlgItem(dialog, kFileNameBox) : nullptr;
    if (nameBox == nullptr) {
        return false;
    }
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(path).c_str()),
                        SMTO_ABORTIFHUNG, kMessageTimeoutMs, &ignored);
    // The path box is filled only after the dialog has been answered, hence the wait for its text.
    return AnswerDialog(dialog, IDOK) && WaitUntil([&] { return Text(UnitId::PathBox) == path; });
}

int CheckerProcess::WaitForExit() const {
    const DWORD code = process_.ExitCode();
    // STILL_ACTIVE is an ordinary number, 259, so a program that ended with that code would also
    // be reported as -2.
    return code == STILL_ACTIVE ? -2 : static_cast<int>(code);
}
