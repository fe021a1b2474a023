#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/message_box.h"
#include "tests/win32/support/dialogs.h"
#include "tests/win32/support/modal_answer.h"

namespace {

// The box tells the user and is task-modal: the program's window is disabled until the user
// dismisses it, then enabled again.
TEST(MessageBoxTest, ShowsTheTextTaskModalWithoutOwner) {
    const HWND window = CreateWindowExW(0, L"STATIC", L"program window", WS_OVERLAPPED | WS_VISIBLE,
                                        0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetActiveWindow(window);
    std::string caption;
    std::string text;
    bool windowEnabledMeanwhile = true;
    HWND owner = nullptr;
    {
        const ModalAnswer user([&](HWND box) {
            caption = TextOf(box);
            text = MessageBoxText(box);
            windowEnabledMeanwhile = IsWindowEnabled(window);
            owner = GetWindow(box, GW_OWNER);
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        });
        ShowMessageBox(" 请选择数据文件或者输入十六进制数据", kIconExclamation);
    }

    EXPECT_EQ(caption, "信息：");
    EXPECT_EQ(text, " 请选择数据文件或者输入十六进制数据");
    EXPECT_FALSE(windowEnabledMeanwhile);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(GetActiveWindow(), window) << "the user goes on where they were";
    DestroyWindow(window);
}

}  // namespace
