#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/events.h"
#include "runtime/files.h"
#include "runtime/message_loop.h"
#include "runtime/shutdown.h"
#include "runtime/start_window.h"
#include "runtime/units.h"
#include "runtime/win32/form/stored_windows.h"
#include "tests/win32/runtime/small_form.h"
#include "tests/win32/support/temp_folder.h"

namespace {

TEST(MessageLoopTest, ReturnsAtOnceWithoutAWindow) {
    PostThreadMessageW(GetCurrentThreadId(), WM_QUIT, 5, 0);

    RunMessageLoop();

    MSG message;
    EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        << "the loop took a message";
}

std::vector<std::string> editTexts;

constexpr EventBinding kRecordEditText[] = {
    {kSmallFormEdit, kContentChangedEvent,
     [] { editTexts.push_back(GetTextProperty(kSmallFormEdit, kEditText)); }},
};

// Key messages pass the window-level key handling first; what it consumes never reaches the
// window: Tab moves the focus instead of reaching the edit box, Escape closes the window. The
// loop ends with the window and keeps the quit request's code.
TEST(MessageLoopTest, AppliesTheKeyHandlingAndEndsWithTheWindow) {
    RegisterStoredWindows(SmallFormWindows());
    SetEventBindings(kRecordEditText);
    LoadStartWindow(kSmallFormId);
    const HWND window = FindSmallForm();
    ASSERT_NE(window, nullptr);
    const HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
    for (const WPARAM key : {WPARAM{'A'}, WPARAM{VK_TAB}, WPARAM{'B'}, WPARAM{VK_ESCAPE}}) {
        PostMessageW(edit, WM_KEYDOWN, key, 1);
    }

    RunMessageLoop();

    SetEventBindings({});
    EXPECT_EQ(editTexts, (std::vector<std::string>{"a", "ab"}));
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
