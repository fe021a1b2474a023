#include "tests/win32/support/modal_answer.h"

#include <utility>

#include <gtest/gtest.h>

#include "tests/win32/support/dialogs.h"

namespace {

constexpr UINT kLookIntervalMs = 20;

// The answer that the thread's timer serves: a thread timer's routine gets no context.
thread_local ModalAnswer* current = nullptr;

}  // namespace

ModalAnswer::ModalAnswer(std::function<void(HWND dialog)> answer, DWORD deadlineMs)
    : answer_(std::move(answer)),
      deadline_(GetTickCount64() + deadlineMs),
      timer_(SetTimer(nullptr, 0, kLookIntervalMs, OnTimer)) {
    EXPECT_EQ(current, nullptr) << "one answer at a time";
    current = this;
}

ModalAnswer::~ModalAnswer() {
    KillTimer(nullptr, timer_);
    current = nullptr;
    EXPECT_TRUE(answered_) << "no dialog box showed";
}

void CALLBACK ModalAnswer::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    if (current != nullptr) {
        current->Look();
    }
}

void ModalAnswer::Look() {
    const HWND dialog = FindOwnDialog();
    if (dialog == nullptr) {
        return;
    }
    if (!answered_) {
        answered_ = true;
        answer_(dialog);
    } else if (GetTickCount64() >= deadline_) {
        ADD_FAILURE() << "the dialog box \"" << TextOf(dialog)
                      << "\" was still open at the deadline: closed it";
        EndDialog(dialog, IDCANCEL);
    }
}
