#pragma once

#include <windows.h>

#include <functional>

#include "tests/win32/support/wait_until.h"

// Answers the next dialog box (a message box or the open-file dialog) that the calling thread
// shows, from inside the box's modal loop: the answer runs once, as soon as the box shows, and
// presses one of its buttons. A box of the thread still showing when the deadline has passed
// (one that the answer did not close, or another one) is closed and the test fails: a missed box
// costs seconds, not the whole run. One answer at a time per thread.
class ModalAnswer {
  public:
    explicit ModalAnswer(std::function<void(HWND dialog)> answer,
                         DWORD deadlineMs = kWaitDeadlineMs);
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;
    // Stops looking; the test fails if no box showed.
    ~ModalAnswer();

  private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    std::function<void(HWND)> answer_;
    ULONGLONG deadline_;
    UINT_PTR timer_;
    bool answered_ = false;
};
