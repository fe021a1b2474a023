// The checksum copied from the real Checker with Ctrl+C and with the menu of 标签2, read back
// from the clipboard by this process.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/checker_process.h"
#include "tests/e2e/checksum_menu.h"

namespace {

class CopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(checker.window(), nullptr);
        ASSERT_TRUE(checker.WaitUntilReady());
        EmptyTheClipboard();
    }

    void Compute(const std::string& hex, const std::string& checksum) const {
        checker.SetText(UnitId::HexBox, hex);
        checker.Click(UnitId::Compute);
        ASSERT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == checksum; }));
    }

    // Clicks the first of the menu's two items, which fill the menu but for its border.
    static POINT CentreOf(HWND window) {
        RECT place;
        GetWindowRect(window, &place);
        return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    }

    // Keys are taken in order: once a Tab after them has moved the focus, they have been taken.
    void WaitForKeysTaken() const {
        checker.PressKey(VK_TAB);
        ASSERT_TRUE(WaitUntil([&] { return checker.Focus() == checker.Unit(UnitId::PathBox); }));
    }

    CheckerProcess checker;
};

TEST_F(CopyTest, CtrlCCopiesTheChecksumAsShown) {
    Compute("313233343536373839", "376E6E7");

    checker.PressKey('C', false, true);

    EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"376E6E7"; }));
}

TEST_F(CopyTest, TheMenuOfTheChecksumCopiesIt) {
    Compute("00", "4E08BFB4");

    HWND menu = OpenChecksumMenu(checker);
    ASSERT_NE(menu, nullptr) << "no menu showed";
    ClickMenuItem(menu, 1, 2);

    EXPECT_TRUE(ChecksumMenuCloses(checker));
    EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"4E08BFB4"; }));
}

// The menu's item is greyed then (seen from inside the process, in the window tests): a click on
// it leaves the menu open and does nothing; a click beside the menu closes it.
TEST_F(CopyTest, BeforeAnyResultNeitherCopiesAnything) {
    checker.PressKey('C', false, true);
    WaitForKeysTaken();
    EXPECT_EQ(ClipboardText(), std::nullopt);

    HWND menu = OpenChecksumMenu(checker);
    ASSERT_NE(menu, nullptr) << "no menu showed";
    ClickMenuItem(menu, 1, 2);
    ClickAt(CentreOf(checker.Unit(UnitId::Status)), MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_TRUE(ChecksumMenuCloses(checker));
    EXPECT_EQ(ClipboardText(), std::nullopt);
    EXPECT_EQ(checker.FindDialog(), nullptr);
}

TEST_F(CopyTest, InAnEditBoxWithASelectionCtrlCCopiesTheSelection) {
    Compute("00", "4E08BFB4");
    checker.SetText(UnitId::HexBox, "ABCDEF");
    checker.PressKey(VK_TAB, true);
    ASSERT_TRUE(WaitUntil([&] { return checker.Focus() == checker.Unit(UnitId::HexBox); }));
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(checker.Unit(UnitId::HexBox), EM_SETSEL, 2, 5, SMTO_ABORTIFHUNG, 5000,
                        &ignored);

    checker.PressKey('C', false, true);

    EXPECT_TRUE(WaitUntil([] { return ClipboardText() == L"CDE"; }));
}

}  // namespace
