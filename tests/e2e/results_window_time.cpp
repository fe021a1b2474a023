// How long the Checker's results window takes over what it is handed: from the program's start
// until the run's end, when its stop button turns disabled. Prints the seconds, then closes the
// program. Run under Wine by bench/results_window.sh.
//   results_window_time.exe CHECKER.exe ARGUMENTS...
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/results_window.h"
#include "runtime/win32/utf16.h"

namespace {

// Long enough for 10,000 files at the slowest speed the window ever had.
constexpr ULONGLONG kDeadlineMs = 120'000;

struct ProcessWindow {
    DWORD processId;
    HWND found = nullptr;
};

BOOL CALLBACK MatchResultsWindow(HWND window, LPARAM parameter) {
    auto& wanted = *reinterpret_cast<ProcessWindow*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[128] = {};
    GetWindowTextW(window, title, 128);
    if (owner == wanted.processId && ToUtf8(title) == kResultsTitle) {
        wanted.found = window;
        return FALSE;
    }
    return TRUE;
}

// Whether the process's results window shows its run as ended.
bool RunEnded(DWORD processId) {
    ProcessWindow wanted{processId};
    EnumWindows(MatchResultsWindow, reinterpret_cast<LPARAM>(&wanted));
    const HWND stop = wanted.found ? GetDlgItem(wanted.found, ResultsControlId(按钮4)) : nullptr;
    return stop != nullptr && !IsWindowEnabled(stop);
}

double SecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fputs("usage: results_window_time CHECKER.exe ARGUMENTS...\n", stderr);
        return 2;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[1]) + L"\"";
    for (int place = 2; place < argc; ++place) {
        commandLine += L" \"" + std::wstring(argv[place]) + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fputs("the Checker did not start\n", stderr);
        return 1;
    }
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
    bool ended = false;
    while (!(ended = RunEnded(process.dwProcessId)) && GetTickCount64() < deadline) {
        Sleep(5);
    }
    const double seconds = SecondsSince(start);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, 10'000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!ended) {
        std::fputs("the run did not end in time\n", stderr);
        return 1;
    }
    std::printf("%.2f\n", seconds);
    return 0;
}
