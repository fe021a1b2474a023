// The Checker window at a display scale above 100 %: run in a Wine prefix whose display has 144
// DPI (150 %), by a program that declares itself DPI aware, as the Checker does.
#include <string>

#include "runtime/win32/device_context.h"
#include "runtime/win32/form/dpi_scaling.h"
#include "tests/win32/ui/checker_window_fixture.h"

namespace {

constexpr int kDisplayDpi = 144;

// The stored window, in the 96-DPI pixels of its description.
constexpr SIZE kStoredOuterSize{542, 393};

RECT PlaceInFrame(HWND unit, HWND frame) {
    RECT bounds;
    GetWindowRect(unit, &bounds);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&bounds), 2);
    return bounds;
}

int FontHeight(const LoadedUnit& unit) {
    LOGFONTW font{};
    GetObjectW(unit.font.get(), sizeof font, &font);
    return -font.lfHeight;
}

class DpiLayoutTest : public CheckerWindowTest {
  protected:
    // The width that the unit's caption takes in its own font.
    static int CaptionWidth(const LoadedUnit& unit) {
        const std::wstring caption =
            ToWide(unit.text.empty() ? WindowText(unit.handle) : unit.text);
        const WindowDC dc(unit.handle);
        const SelectedObject selected(dc.get(), unit.font.get());
        SIZE extent{};
        GetTextExtentPoint32W(dc.get(), caption.c_str(), static_cast<int>(caption.size()), &extent);
        return extent.cx;
    }

    // Every shown unit at its stored place and font height scaled to the DPI, within a pixel.
    void ExpectUnitsScaledTo(int dpi) {
        for (const LoadedUnit& unit : CurrentWindow()->units) {
            if (unit.handle == nullptr) {
                continue;
            }
            SCOPED_TRACE(std::string(unit.description->name));
            const RECT wanted = ScaleToDpi(unit.description->bounds, dpi);
            const RECT shown = PlaceInFrame(unit.handle, frame);
            EXPECT_NEAR(shown.left, wanted.left, 1);
            EXPECT_NEAR(shown.top, wanted.top, 1);
            EXPECT_NEAR(shown.right, wanted.right, 1);
            EXPECT_NEAR(shown.bottom, wanted.bottom, 1);
            EXPECT_NEAR(FontHeight(unit), unit.description->font.heightPixels * dpi / 96.0, 1);
        }
    }
};

TEST_F(DpiLayoutTest, TheWindowItsUnitsAndTheirFontsShowAtTheDisplaysScale) {
    const WindowDC screen(nullptr);
    ASSERT_EQ(GetDeviceCaps(screen.get(), LOGPIXELSY), kDisplayDpi) << "not a 144-DPI display";
    ASSERT_EQ(CurrentWindow()->dpi, kDisplayDpi);
    RECT bounds;
    GetWindowRect(frame, &bounds);
    EXPECT_NEAR(bounds.right - bounds.left, kStoredOuterSize.cx * 1.5, 1);
    EXPECT_NEAR(bounds.bottom - bounds.top, kStoredOuterSize.cy * 1.5, 1);
    ExpectUnitsScaledTo(kDisplayDpi);
    RECT client;
    GetClientRect(frame, &client);
    for (const LoadedUnit& unit : CurrentWindow()->units) {
        if (unit.handle != nullptr) {
            const RECT shown = PlaceInFrame(unit.handle, frame);
            EXPECT_LE(shown.right, client.right) << unit.description->name;
            EXPECT_LE(shown.bottom, client.bottom) << unit.description->name;
        }
    }
}

// The captions fit their units at 150 % as they do at 100 %.
TEST_F(DpiLayoutTest, CaptionsFitTheirUnits) {
    for (const char* name : {"标签3", "按钮1", "按钮3"}) {
        SCOPED_TRACE(name);
        const LoadedUnit& unit = *FindUnit(name);
        RECT client;
        GetClientRect(unit.handle, &client);
        EXPECT_LT(CaptionWidth(unit), client.right);
    }
}

// Moved to a monitor of another scale, the window takes the place the system suggests, and its
// units follow; back at 96 DPI everything is exactly as stored.
TEST_F(DpiLayoutTest, AChangeOfDpiScalesTheUnitsAndTakesTheSuggestedPlace) {
    for (const int dpi : {192, 96}) {
        SCOPED_TRACE(dpi);
        const SIZE size = ScaleToDpi(kStoredOuterSize, dpi);
        RECT suggested{20, 30, 20 + size.cx, 30 + size.cy};
        SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        PumpMessages();
        RECT bounds;
        GetWindowRect(frame, &bounds);
        EXPECT_TRUE(EqualRect(&bounds, &suggested));
        EXPECT_EQ(CurrentWindow()->dpi, dpi);
        ExpectUnitsScaledTo(dpi);
    }
    for (const LoadedUnit& unit : CurrentWindow()->units) {
        if (unit.handle != nullptr) {
            const RECT shown = PlaceInFrame(unit.handle, frame);
            EXPECT_TRUE(EqualRect(&shown, &unit.description->bounds)) << unit.description->name;
            EXPECT_EQ(FontHeight(unit), unit.description->font.heightPixels);
        }
    }
}

}  // namespace
