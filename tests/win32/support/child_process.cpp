#include "tests/win32/support/child_process.h"

#include "runtime/win32/utf16.h"

ChildProcess::ChildProcess(const std::string& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring writable = ToWide(commandLine);
    started_ = CreateProcessW(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &process_);
}

ChildProcess::~ChildProcess() {
    if (started_) {
        TerminateProcess(process_.hProcess, 99);
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
}

DWORD ChildProcess::ExitCode(DWORD deadlineMs) const {
    if (!started_ || WaitForSingleObject(process_.hProcess, deadlineMs) != WAIT_OBJECT_0) {
        return STILL_ACTIVE;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}
