// How long the Checker's results window takes over what it is handed: from the program's start
// until the run's end, when its stop button turns disabled. Prints the seconds, then ends the
// program. Run under Wine by bench/results_window.sh.
//   results_window_time.exe CHECKER.exe ARGUMENTS...
#include <windows.h>

#include <cstdio>
#include <string>

#include "runtime/win32/utf16.h"
#include "tests/e2e/results_window.h"
#include "tests/win32/support/child_process.h"

namespace {

// Long enough for 10,000 files at the slowest speed the window ever had.
constexpr ULONGLONG kDeadlineMs = 120'000;

// Whether the process's results window shows its run as ended.
bool RunEnded(DWORD processId) {
    const HWND results = FindResultsWindow(processId);
    const HWND stop = results ? ResultsUnit(results, 按钮4) : nullptr;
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
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    const ChildProcess checker(ToUtf8(commandLine));
    if (!checker.Started()) {
        std::fputs("the Checker did not start\n", stderr);
        return 1;
    }
    const ULONGLONG deadline = GetTickCount64() + kDeadlineMs;
    bool ended = false;
    while (!(ended = RunEnded(checker.Id())) && GetTickCount64() < deadline) {
        Sleep(5);
    }
    const double seconds = SecondsSince(start);
    if (!ended) {
        std::fputs("the run did not end in time\n", stderr);
        return 1;
    }
    std::printf("%.2f\n", seconds);
    return 0;
}
