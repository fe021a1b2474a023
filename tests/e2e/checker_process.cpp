#include "tests/e2e/checker_process.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace {

constexpr DWORD kMessageTimeoutMs = 5000;

// The program's path as Wine sees it: the build tree's path on drive Z:.
std::string CheckerPath() {
    char path[MAX_PATH] = {};
    std::snprintf(path, sizeof path, "Z:%s", QUILMAR_CHECKER_EXE);
    std::replace(std::begin(path), std::end(path), '/', '\\');
    return path;
}

struct DialogSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK FindProcessDialog(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<DialogSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && IsWindowVisible(window) && ClassOf(window) == "#32770") {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (condition()) {
            return true;
        }
        Sleep(50);
    }
    return condition();
}

HWND FindCheckerWindow() {
    return FindWindowA(nullptr, std::string(kCheckerTitle).c_str());
}

std::string TextOf(HWND window) {
    // Across processes only WM_GETTEXT gives an edit box's text under Wine.
    char text[1024] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied);
    return std::string(text, copied);
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

CheckerProcess::CheckerProcess() {
    char commandLine[MAX_PATH + 2] = {};
    std::snprintf(commandLine, sizeof commandLine, "\"%s\"", CheckerPath().c_str());
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(nullptr, commandLine, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process_)) {
        return;
    }
    WaitUntil([this] {
        HWND candidate = FindCheckerWindow();
        DWORD owner = 0;
        GetWindowThreadProcessId(candidate, &owner);
        if (candidate != nullptr && owner == process_.dwProcessId && IsWindowVisible(candidate)) {
            window_ = candidate;
        }
        return window_ != nullptr;
    });
}

CheckerProcess::~CheckerProcess() {
    if (process_.hProcess == nullptr) {
        return;
    }
    if (IsWindow(window_)) {
        PostMessageA(window_, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process_.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void CheckerProcess::SetText(UnitId id, const std::string& text) const {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(Unit(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                        SMTO_ABORTIFHUNG, kMessageTimeoutMs, &result);
}

void CheckerProcess::Click(UnitId id) const {
    // Posted: a click that opens a modal box would block a sent message until the box closes.
    PostMessageA(Unit(id), BM_CLICK, 0, 0);
}

HWND CheckerProcess::Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
}

void CheckerProcess::PressKey(WORD key, bool shift) const {
    SetForegroundWindow(window_);
    std::vector<INPUT> inputs;
    const auto add = [&inputs](WORD virtualKey, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = virtualKey;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    if (shift) {
        add(VK_SHIFT, 0);
    }
    add(key, 0);
    add(key, KEYEVENTF_KEYUP);
    if (shift) {
        add(VK_SHIFT, KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // Let the program take the keys before the test looks at what they did.
    Sleep(200);
}

HWND CheckerProcess::FindDialog() const {
    DialogSearch search{process_.dwProcessId, nullptr};
    EnumWindows(FindProcessDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int CheckerProcess::WaitForExit() const {
    if (WaitForSingleObject(process_.hProcess, 15000) != WAIT_OBJECT_0) {
        return -2;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return static_cast<int>(code);
}

TemporaryFile::TemporaryFile(const char* name, const std::string& content) {
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    path_ = std::string(folder) + name;
    std::ofstream(path_, std::ios::binary) << content;
}

TemporaryFile::~TemporaryFile() {
    DeleteFileA(path_.c_str());
}
