#include <cstdint>

#include "runtime/win32/form/window_icon.h"
#include "tests/win32/ui/checker_window_fixture.h"

namespace {

using FrameTest = CheckerWindowTest;

// The colour that the icon puts on a white background at pixel (x, y).
COLORREF IconPixel(HICON icon, int x, int y) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP surface = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(dc, surface);
    const RECT all{0, 0, 32, 32};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DrawIconEx(dc, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, previous);
    DeleteObject(surface);
    DeleteDC(dc);
    return colour;
}

TEST_F(FrameTest, HasItsTitleAndOuterSizeCentredOnThePrimaryScreen) {
    RECT bounds;
    GetWindowRect(frame, &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 542);
    EXPECT_EQ(bounds.bottom - bounds.top, 393);
    EXPECT_EQ(bounds.left, (GetSystemMetrics(SM_CXSCREEN) - 542) / 2);
    EXPECT_EQ(bounds.top, (GetSystemMetrics(SM_CYSCREEN) - 393) / 2);
    EXPECT_EQ(WindowText(frame), "QuilmarCRC32校验器    开发者：Orvek");
}

TEST_F(FrameTest, CanBeMinimisedButNeitherResizedNorMaximised) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(frame, GWL_STYLE));
    const DWORD wanted = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | WS_VISIBLE;
    EXPECT_EQ(style & wanted, wanted);
    EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CHILD | WS_POPUP), 0u);
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(frame, GWL_EXSTYLE));
    EXPECT_EQ(exStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0u);
    EXPECT_EQ(GetWindow(frame, GW_OWNER), nullptr);
    EXPECT_EQ(GetClassLongPtrW(frame, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

TEST_F(FrameTest, BigIconIsThe16ColourImageAndSmallIconThe256ColourImage) {
    const auto big = reinterpret_cast<HICON>(SendMessageW(frame, WM_GETICON, ICON_BIG, 0));
    const auto small = reinterpret_cast<HICON>(SendMessageW(frame, WM_GETICON, ICON_SMALL, 0));
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    // The tile at the top is pure blue from the 16-colour palette, and a shade of blue that only
    // the 256-colour palette has; the corners are clear in both.
    EXPECT_EQ(IconPixel(big, 15, 3), RGB(0, 0, 255));
    EXPECT_EQ(IconPixel(small, 15, 3), RGB(0, 0, 220));
    EXPECT_EQ(IconPixel(big, 0, 0), RGB(255, 255, 255));
    EXPECT_EQ(IconPixel(small, 0, 0), RGB(255, 255, 255));
}

// A window created again gets the icons of the first one, not new ones that nobody frees.
TEST_F(FrameTest, EveryWindowGetsTheSameIcons) {
    const auto big = SendMessageW(frame, WM_GETICON, ICON_BIG, 0);
    const auto small = SendMessageW(frame, WM_GETICON, ICON_SMALL, 0);
    DestroyWindow(frame);
    PumpMessages();
    ASSERT_TRUE(CreateStoredWindow(kCheckerWindowId));
    frame = CurrentWindow()->frame;
    EXPECT_EQ(SendMessageW(frame, WM_GETICON, ICON_BIG, 0), big);
    EXPECT_EQ(SendMessageW(frame, WM_GETICON, ICON_SMALL, 0), small);
}

TEST_F(FrameTest, UnitsSitAtTheirStoredPlacesInsideTheClientArea) {
    struct Place {
        const char* unit;
        RECT bounds;
    };
    const Place places[] = {
        {"标签3", {408, 232, 528, 256}}, {"标签2", {408, 256, 528, 280}},
        {"标签1", {8, 48, 400, 104}},    {"编辑框2", {8, 112, 400, 352}},
        {"按钮1", {408, 8, 496, 40}},    {"编辑框1", {8, 8, 400, 40}},
        {"按钮3", {408, 288, 528, 344}},
    };
    RECT client;
    GetClientRect(frame, &client);
    for (const Place& place : places) {
        SCOPED_TRACE(place.unit);
        RECT bounds;
        GetWindowRect(Unit(place.unit), &bounds);
        MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&bounds), 2);
        EXPECT_TRUE(EqualRect(&bounds, &place.bounds));
        EXPECT_TRUE(IsWindowVisible(Unit(place.unit)));
        EXPECT_LE(bounds.right, client.right);
        EXPECT_LE(bounds.bottom, client.bottom);
    }
    EXPECT_EQ(FindUnit("通用对话框1")->handle, nullptr);
}

// Other processes find a unit by its control id, which follows from the stored order.
TEST_F(FrameTest, ControlIdsAreThePlacesInTheStoredOrder) {
    for (const std::string_view name : kCheckerUnitOrder) {
        SCOPED_TRACE(name);
        const LoadedUnit* unit = FindUnit(name);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->controlId, CheckerControlId(name));
        if (unit->handle != nullptr) {
            EXPECT_EQ(GetDlgItem(frame, CheckerControlId(name)), unit->handle);
        }
    }
}

// The units of the window live as long as their windows point to them: a second load while the
// window exists is refused and leaves it as it was.
TEST_F(FrameTest, ASecondLoadIsRefusedWhileTheWindowExists) {
    EXPECT_FALSE(CreateStoredWindow(kCheckerWindowId));
    ASSERT_NE(CurrentWindow(), nullptr);
    EXPECT_EQ(CurrentWindow()->frame, frame);
    SendMessageW(Unit("编辑框1"), WM_CHAR, 'a', 1);
    EXPECT_EQ(contentChanges, 1) << "the box's unit still answers for it";
}

TEST_F(FrameTest, EveryCloseRequestIsGrantedAndEndsTheLoopWithCodeZero) {
    EXPECT_TRUE(SendMessageW(frame, WM_QUERYENDSESSION, 0, 0));
    EXPECT_TRUE(IsWindow(frame));
    SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpMessages();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_EQ(CurrentWindow(), nullptr);
    EXPECT_EQ(quitCode, 0);
}

TEST(StoredWindow, UnknownIdCreatesNothing) {
    EXPECT_FALSE(CreateStoredWindow(99));
    EXPECT_EQ(CurrentWindow(), nullptr);
}

}  // namespace
