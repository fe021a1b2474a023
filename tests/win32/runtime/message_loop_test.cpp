#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/files.h"
#include "runtime/message_loop.h"
#include "runtime/shutdown.h"
#include "runtime/start_window.h"
#include "runtime/win32/message_dispatch.h"
#include "tests/win32/runtime/fake_window_layer.h"
#include "tests/win32/support/temp_folder.h"

namespace {

TEST(MessageLoopTest, ReturnsAtOnceWithoutAWindow) {
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 5, 0);

    RunMessageLoop();

    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the loop took a message";
}

// Key messages pass the window-level key handling first; what it consumes never reaches the
// window. The loop ends with the window and keeps the quit request's code.
TEST(MessageLoopTest, AppliesTheKeyHandlingAndEndsWithTheWindow) {
    fakeKeys = {};
    LoadStartWindow(1);
    const HWND window = FakeStartWindow();
    ASSERT_NE(window, nullptr);
    for (const WPARAM key : {WPARAM{'A'}, WPARAM{VK_F2}, WPARAM{'B'}}) {
        PostMessageW(window, WM_KEYDOWN, key, 0);
    }
    PostMessageW(window, WM_CLOSE, 0, 0);

    RunMessageLoop();

    EXPECT_EQ(fakeKeys.preTranslated, (std::vector<WPARAM>{'A', VK_F2, 'B'}));
    EXPECT_EQ(fakeKeys.dispatched, (std::vector<WPARAM>{'A', 'B'}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(QuitCode(), 0);
}

FileNumber heldFile = 0;
std::vector<std::int64_t> lengthsSeenByExitRoutine;

void RecordingExitRoutine() {
    lengthsSeenByExitRoutine.push_back(FileLength(heldFile));
}

TEST(ShutdownTest, CallsTheExitRoutineOnceThenClosesTheFiles) {
    const TempFolder folder;
    heldFile = OpenFileForReading(folder.Write("a.bin", "abc")).number;
    SetExitRoutine(RecordingExitRoutine);

    FinishProgram();
    FinishProgram();

    EXPECT_EQ(lengthsSeenByExitRoutine, std::vector<std::int64_t>{3}) << "once, file still open";
    EXPECT_EQ(FileLength(heldFile), -1);
}

}  // namespace
