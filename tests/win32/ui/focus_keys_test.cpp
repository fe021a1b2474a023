#include "runtime/message_box.h"
#include "runtime/units.h"
#include "tests/win32/support/modal_answer.h"
#include "tests/win32/ui/checker_window_fixture.h"

namespace {

using FocusKeysTest = CheckerWindowTest;

std::string_view FocusedUnitName() {
    const LoadedUnit* unit = FindUnit(GetFocus());
    return unit == nullptr ? "" : unit->description->name;
}

TEST_F(FocusKeysTest, FirstFocusIsOnTheComputeButton) {
    EXPECT_EQ(GetActiveWindow(), frame);
    EXPECT_EQ(FocusedUnitName(), "按钮3");
}

TEST_F(FocusKeysTest, TabAndShiftTabGoRoundTheFocusOrder) {
    const std::string_view order[] = {"按钮3", "编辑框1", "按钮1", "编辑框2", "按钮3"};
    for (std::size_t step = 1; step < std::size(order); ++step) {
        PressKey(VK_TAB);
        EXPECT_EQ(FocusedUnitName(), order[step]) << "after Tab number " << step;
    }
    for (std::size_t step = std::size(order) - 1; step > 0; --step) {
        PressKey(VK_TAB, VK_SHIFT);
        EXPECT_EQ(FocusedUnitName(), order[step - 1]) << "after Shift+Tab to " << step - 1;
    }
    EXPECT_EQ(GetTextProperty("编辑框2", kEditText), "");
}

TEST_F(FocusKeysTest, EnterStartsALineOnlyInTheMultiLineBox) {
    SetFocus(Unit("编辑框2"));
    SetTextProperty("编辑框2", kEditText, "AB");
    SendMessageW(Unit("编辑框2"), EM_SETSEL, 2, 2);
    PressKey(VK_RETURN);
    EXPECT_EQ(GetTextProperty("编辑框2", kEditText), "AB\r\n");

    for (const char* unit : {"编辑框1", "按钮1", "按钮3"}) {
        SetFocus(Unit(unit));
        PressKey(VK_RETURN);
        EXPECT_EQ(FocusedUnitName(), unit);
    }
    EXPECT_EQ(GetTextProperty("编辑框1", kEditText), "");
    EXPECT_EQ(chooseFileClicks + computeClicks, 0);
}

// Neither button of the Checker is a default button; made default here, Enter clicks the
// focused one, or else the first enabled one in stored order (按钮1 stands before 按钮3).
TEST_F(FocusKeysTest, EnterClicksTheFocusedOrElseTheFirstEnabledDefaultButton) {
    for (const char* button : {"按钮1", "按钮3"}) {
        SendMessageW(Unit(button), BM_SETSTYLE, BS_DEFPUSHBUTTON, FALSE);
    }
    SetFocus(Unit("按钮3"));
    PressKey(VK_RETURN);
    EXPECT_EQ(computeClicks, 1);
    EXPECT_EQ(chooseFileClicks, 0);

    SetFocus(Unit("编辑框1"));
    PressKey(VK_RETURN);
    EXPECT_EQ(chooseFileClicks, 1);

    EnableWindow(Unit("按钮1"), FALSE);
    SetFocus(Unit("编辑框1"));
    PressKey(VK_RETURN);
    EXPECT_EQ(computeClicks, 2);
    EXPECT_EQ(chooseFileClicks, 1);
}

TEST_F(FocusKeysTest, KeysWithCtrlHeldAreOtherKeys) {
    MSG ctrlEsc{Unit("按钮3"), WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
    BYTE keys[256] = {};
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    EXPECT_FALSE(PreTranslateWindowKey(ctrlEsc));
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    EXPECT_TRUE(IsWindow(frame));
}

class EscTest : public CheckerWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(EscTest, ClosesTheWindowWhicheverUnitHasTheFocus) {
    SetFocus(Unit(GetParam()));
    SetTextProperty("编辑框2", kEditText, "1234");
    PressKey(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(quitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFocusableUnit, EscTest,
                         ::testing::Values("编辑框2", "按钮1", "编辑框1", "按钮3"));

TEST_F(FocusKeysTest, FocusComesBackAfterTheWindowWasDeactivated) {
    SetFocus(Unit("编辑框1"));
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 100, 100, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(other);
    PumpMessages();
    EXPECT_NE(GetActiveWindow(), frame);
    SetActiveWindow(frame);
    PumpMessages();
    EXPECT_EQ(FocusedUnitName(), "编辑框1");
    DestroyWindow(other);

    // As the title-bar button and the task-bar button do it.
    SendMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    PumpMessages();
    EXPECT_TRUE(IsIconic(frame));
    SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    PumpMessages();
    EXPECT_EQ(FocusedUnitName(), "编辑框1");
}

class DisabledWindowTest : public FocusKeysTest {
  protected:
    // Leaves the focus in 编辑框2 and remembered there, after a trip to another window and back.
    void SetUp() override {
        FocusKeysTest::SetUp();
        SetFocus(Unit("编辑框2"));
        HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                     100, 100, nullptr, nullptr, nullptr, nullptr);
        PumpMessages();
        SetActiveWindow(frame);
        PumpMessages();
        DestroyWindow(other);
        ASSERT_EQ(FocusedUnitName(), "编辑框2");
        SetFocus(Unit("按钮3"));
    }
};

TEST_F(DisabledWindowTest, FocusComesBackAfterAMessageBox) {
    {
        const ModalAnswer user([](HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); });
        ShowMessageBox("数据中有不属于十六进制范围内的字符，请核对后重新输入！", kIconExclamation);
    }
    EXPECT_TRUE(IsWindowEnabled(frame));
    // The box has no owner, so closing it activates nothing in particular: the user comes back.
    SetActiveWindow(frame);
    PumpMessages();
    EXPECT_EQ(FocusedUnitName(), "按钮3");
}

// Windows takes the focus away from a window's units when it disables the window, before another
// window is activated; Wine leaves it on the unit. This does what Windows does.
TEST_F(DisabledWindowTest, FocusComesBackWhenDisablingTookItAway) {
    EnableWindow(frame, FALSE);
    SetFocus(nullptr);
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 100, 100, nullptr, nullptr, nullptr, nullptr);
    PumpMessages();
    EnableWindow(frame, TRUE);
    SetActiveWindow(frame);
    PumpMessages();
    DestroyWindow(other);
    EXPECT_EQ(FocusedUnitName(), "按钮3");
}

}  // namespace
