// The properties through which a program shows that the window is busy: a button's caption and
// type, and any unit's disabled flag.
#include "runtime/units.h"
#include "tests/win32/ui/checker_window_fixture.h"

namespace {

using UnitStateTest = CheckerWindowTest;

DWORD Style(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

TEST_F(UnitStateTest, AButtonCaptionReadsAndWrites) {
    EXPECT_EQ(GetTextProperty("按钮3", kButtonCaption), "计  算");

    SetTextProperty("按钮3", kButtonCaption, "取  消");

    EXPECT_EQ(WindowText(Unit("按钮3")), "取  消");
    EXPECT_EQ(GetTextProperty("按钮3", kButtonCaption), "取  消");
}

// Made a default button, the focused 按钮3 is pressed by Enter; back to an ordinary one, it is
// not. Only the type changes, the caption stays centred and may still break into lines.
TEST_F(UnitStateTest, AButtonTypeDecidesWhetherEnterPressesIt) {
    const DWORD kept = BS_MULTILINE | BS_CENTER | BS_VCENTER | WS_TABSTOP | WS_VISIBLE;
    SetFocus(Unit("按钮3"));

    SetNumberProperty("按钮3", kButtonType, kDefaultButton);
    EXPECT_EQ(GetNumberProperty("按钮3", kButtonType), kDefaultButton);
    EXPECT_EQ(Style(Unit("按钮3")) & (BS_TYPEMASK | kept), BS_DEFPUSHBUTTON | kept);
    PressKey(VK_RETURN);
    EXPECT_EQ(computeClicks, 1);

    SetNumberProperty("按钮3", kButtonType, kPushButton);
    EXPECT_EQ(GetNumberProperty("按钮3", kButtonType), kPushButton);
    EXPECT_EQ(Style(Unit("按钮3")) & (BS_TYPEMASK | kept), BS_PUSHBUTTON | kept);
    PressKey(VK_RETURN);
    EXPECT_EQ(computeClicks, 1);
}

// A disabled unit takes no input; the focus it had goes on to a unit that can take it, so that
// the window's keys (Esc among them) still arrive.
TEST_F(UnitStateTest, DisablingTheFocusedUnitHandsTheFocusOn) {
    SetFocus(Unit("编辑框2"));

    for (const char* unit : {"按钮1", "编辑框1", "编辑框2"}) {
        SetNumberProperty(unit, kDisabled, 1);
        EXPECT_EQ(GetNumberProperty(unit, kDisabled), 1) << unit;
        EXPECT_FALSE(IsWindowEnabled(Unit(unit))) << unit;
    }
    EXPECT_EQ(GetFocus(), Unit("按钮3"));
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Unit("按钮3")) << "the only unit left in the focus order";

    for (const char* unit : {"按钮1", "编辑框1", "编辑框2"}) {
        SetNumberProperty(unit, kDisabled, 0);
        EXPECT_EQ(GetNumberProperty(unit, kDisabled), 0) << unit;
    }
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), Unit("编辑框1"));
}

}  // namespace
