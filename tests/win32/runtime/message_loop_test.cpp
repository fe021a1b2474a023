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

HWND edit = nullptr;
std::vector<std::string> editTexts;

// The characters of posted keys come after every key posted before them: Escape is pressed
// once the edit box has changed twice.
void RecordEditText() {
    editTexts.push_back(GetTextProperty(kSmallFormEdit, kEditText));
    if (editTexts.size() == 2) {
        PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    }
}

constexpr EventBinding kRecordEditText[] = {{kSmallFormEdit, kContentChangedEvent, RecordEditText}};

// Key messages pass the window-level key handling first; what it consumes never reaches the
// window: Tab moves the focus instead of reaching the edit box, Escape closes the window. The
// loop ends with the window and keeps the quit request's code.
TEST(MessageLoopTest, AppliesTheKeyHandlingAndEndsWithTheWindow) {
    RegisterStoredWindows(SmallFormWindows());
    SetEventBindings(kRecordEditText);
    LoadStartWindow(kSmallFormId);
    const HWND window = FindSmallForm();
    ASSERT_NE(window, nullptr);
    edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
    for (const WPARAM key : {WPARAM{'A'}, WPARAM{VK_TAB}, WPARAM{'B'}}) {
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
