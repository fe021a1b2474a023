#pragma once

#include <windows.h>

#include <string>

#include "tests/win32/support/wait_until.h"

// A program that a test starts, ended by force if it still runs when the test is done.
class ChildProcess {
  public:
    // Starts the command line (UTF-8); Started() tells whether it could.
    explicit ChildProcess(const std::string& commandLine);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool Started() const { return started_; }
    DWORD Id() const { return process_.dwProcessId; }
    DWORD MainThreadId() const { return process_.dwThreadId; }

    // Waits up to the deadline for the process to end: its exit code, or STILL_ACTIVE while it
    // runs (or if it never started).
    DWORD ExitCode(DWORD deadlineMs = kWaitDeadlineMs) const;

  private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};
