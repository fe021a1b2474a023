#include <windows.h>

#include <thread>

#include <gtest/gtest.h>

#include "runtime/message_box.h"
#include "tests/win32/runtime/box_finder.h"

namespace {

// The box tells the user and is task-modal: the program's window is disabled until the user
// dismisses it, then enabled again.
TEST(MessageBoxTest, ShowsTheTextTaskModalWithoutOwner) {
    const HWND window = CreateWindowExA(0, "STATIC", "program window", WS_OVERLAPPED | WS_VISIBLE,
                                        0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SetActiveWindow(window);
    std::string text;
    bool windowEnabledMeanwhile = true;
    HWND owner = nullptr;
    std::thread user([&] {
        const HWND box = WaitForMessageBox("信息：", GetCurrentProcessId());
        ASSERT_NE(box, nullptr);
        text = MessageBoxText(box);
        windowEnabledMeanwhile = IsWindowEnabled(window);
        owner = GetWindow(box, GW_OWNER);
        PressOk(box);
    });

    ShowMessageBox(" 请选择数据文件或者输入十六进制数据", kIconExclamation);
    user.join();

    EXPECT_EQ(text, " 请选择数据文件或者输入十六进制数据");
    EXPECT_FALSE(windowEnabledMeanwhile);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_EQ(GetActiveWindow(), window) << "the user goes on where they were";
    DestroyWindow(window);
}

}  // namespace
