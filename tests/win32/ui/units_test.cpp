#include <functional>
#include <vector>

#include "runtime/units.h"
#include "runtime/win32/form/unit_font.h"
#include "tests/support/runtime_error_double.h"
#include "tests/win32/ui/checker_window_fixture.h"

namespace {

using UnitsTest = CheckerWindowTest;

DWORD Style(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

DWORD ExStyle(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
}

bool HasPixelOf(HWND label, COLORREF colour) {
    RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(label, &client);
    HDC dc = GetDC(label);
    bool found = false;
    for (int y = 0; y < client.bottom && !found; ++y) {
        for (int x = 0; x < client.right && !found; ++x) {
            found = GetPixel(dc, x, y) == colour;
        }
    }
    ReleaseDC(label, dc);
    return found;
}

// The rows of the label's client area that hold text: pixels other than the background.
std::vector<int> InkRows(HWND label) {
    RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client;
    GetClientRect(label, &client);
    HDC dc = GetDC(label);
    std::vector<int> rows;
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            if (GetPixel(dc, x, y) != GetSysColor(COLOR_BTNFACE)) {
                rows.push_back(y);
                break;
            }
        }
    }
    ReleaseDC(label, dc);
    return rows;
}

// The runtime error that the access reports, as "code message", or "none".
std::string ErrorOf(const std::function<void()>& access) {
    try {
        access();
    } catch (const RuntimeErrorRaised& error) {
        return std::to_string(error.code) + " " + error.message;
    }
    return "none";
}

int TextHeight(HWND window, const wchar_t* sample) {
    HDC dc = GetDC(window);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, sample, lstrlenW(sample), &extent);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    return extent.cy;
}

TEST_F(UnitsTest, LabelsStartWithTheirCaptionsAndBorders) {
    struct Row {
        const char* unit;
        const char* caption;
        DWORD exStyle;
    };
    const Row rows[] = {
        {"标签3", "CRC32校验码：", 0},
        {"标签2", "", WS_EX_STATICEDGE},
        {"标签1",
         "请先选择需要计算的数据文件\r\n或者在下面输入十六进制的数据\r\n"
         "注意，中间不能有空格，回车或其他无关字符",
         WS_EX_STATICEDGE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unit);
        EXPECT_EQ(GetTextProperty(row.unit, kLabelCaption), row.caption);
        EXPECT_EQ(ExStyle(Unit(row.unit)) & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE), row.exStyle);
        EXPECT_EQ(Style(Unit(row.unit)) & (WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP),
                  static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS));
    }
}

TEST_F(UnitsTest, ResultShowsAtTheTopWhileTheFixedCaptionIsCentred) {
    SetTextProperty("标签2", kLabelCaption, "376E6E7");
    const std::vector<int> result = InkRows(Unit("标签2"));
    ASSERT_FALSE(result.empty());
    RECT client;
    GetClientRect(Unit("标签2"), &client);
    // Drawn from the top: less room above the text than below it.
    EXPECT_LT(result.front(), client.bottom - 1 - result.back());

    const std::vector<int> caption = InkRows(Unit("标签3"));
    ASSERT_FALSE(caption.empty());
    GetClientRect(Unit("标签3"), &client);
    EXPECT_NEAR(caption.front() + caption.back(), client.bottom, 3);
}

TEST_F(UnitsTest, LabelsDrawInTheirTextColourOnTheButtonFace) {
    EXPECT_TRUE(HasPixelOf(Unit("标签1"), 0x00C06000));
    EXPECT_TRUE(HasPixelOf(Unit("标签3"), 0x00000000));
    EXPECT_FALSE(HasPixelOf(Unit("标签3"), 0x00C06000));
    for (const char* label : {"标签3", "标签2", "标签1"}) {
        SCOPED_TRACE(label);
        HDC dc = GetDC(Unit(label));
        EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNFACE));
        ReleaseDC(Unit(label), dc);
    }
}

TEST_F(UnitsTest, EmptyCaptionLeavesOnlyTheBackground) {
    SetTextProperty("标签1", kLabelCaption, "");
    EXPECT_TRUE(InkRows(Unit("标签1")).empty());
    EXPECT_EQ(GetTextProperty("标签1", kLabelCaption), "");
}

TEST_F(UnitsTest, CaptionWriteKeepsThePlaceAndRaisesNoEvent) {
    RECT before;
    GetWindowRect(Unit("标签1"), &before);
    SetTextProperty("标签1", kLabelCaption, "数据文件已打开，请点击计算按钮开始计算 ...");
    PumpMessages();
    RECT after;
    GetWindowRect(Unit("标签1"), &after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(WindowText(Unit("标签1")), "数据文件已打开，请点击计算按钮开始计算 ...");
    EXPECT_EQ(contentChanges + chooseFileClicks + computeClicks, 0);
}

TEST_F(UnitsTest, EditBoxesHaveTheirExactStyles) {
    const DWORD common = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE;
    const DWORD multiLine =
        ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_UPPERCASE | WS_VSCROLL;
    const DWORD others = ES_NOHIDESEL | ES_READONLY | ES_PASSWORD | ES_LOWERCASE | ES_CENTER |
                         ES_RIGHT | WS_HSCROLL | WS_BORDER;
    EXPECT_EQ(Style(Unit("编辑框1")) & (common | ES_AUTOHSCROLL | multiLine | others),
              common | ES_AUTOHSCROLL);
    EXPECT_EQ(Style(Unit("编辑框2")) & (common | ES_AUTOHSCROLL | multiLine | others),
              common | multiLine);
    for (const char* box : {"编辑框1", "编辑框2"}) {
        SCOPED_TRACE(box);
        EXPECT_EQ(ExStyle(Unit(box)) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE | WS_EX_DLGMODALFRAME),
                  static_cast<DWORD>(WS_EX_CLIENTEDGE));
        // The limit is an unsigned 32-bit count: in a 32-bit LRESULT the largest one reads as -1.
        EXPECT_GE(static_cast<DWORD>(SendMessageW(Unit(box), EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
        EXPECT_EQ(GetTextProperty(box, kEditText), "");
    }
}

TEST_F(UnitsTest, SingleLineBoxShowsItsLineInABandCentredInTheBox) {
    HWND box = Unit("编辑框1");
    RECT outer;
    GetWindowRect(box, &outer);
    EXPECT_EQ(outer.bottom - outer.top, 32);
    RECT band;
    GetClientRect(box, &band);
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&band), 2);
    const int bandHeight = TextHeight(box, L"W");
    const int edge = GetSystemMetrics(SM_CYEDGE);
    EXPECT_EQ(band.bottom - band.top, bandHeight);
    EXPECT_EQ(band.top - outer.top, edge + (32 - 2 * edge - bandHeight) / 2);

    // Above and below the band, inside the box's edge, the box shows its background colour.
    RedrawWindow(box, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    const int inset = band.left - outer.left;
    const int middle = (outer.right - outer.left) / 2;
    HDC dc = GetWindowDC(box);
    EXPECT_EQ(GetPixel(dc, middle, inset), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, middle, outer.bottom - outer.top - inset - 1), RGB(255, 255, 255));
    ReleaseDC(box, dc);
}

TEST_F(UnitsTest, SingleLineBoxGrowsForALargerFontAndNeverShrinks) {
    HWND box = Unit("编辑框1");
    UniqueFont large = CreateUnitFont({"宋体", 40}, 96);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(large.get()), TRUE);
    RECT outer;
    GetWindowRect(box, &outer);
    const int fitted = TextHeight(box, L"吴") + 2 * GetSystemMetrics(SM_CYEDGE);
    EXPECT_GT(fitted, 32);
    EXPECT_EQ(outer.bottom - outer.top, fitted);
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(FindUnit("编辑框1")->font.get()), TRUE);
    GetWindowRect(box, &outer);
    EXPECT_EQ(outer.bottom - outer.top, fitted);
}

TEST_F(UnitsTest, WritingEditTextReplacesItAndRaisesOneChange) {
    for (const char* box : {"编辑框1", "编辑框2"}) {
        SCOPED_TRACE(box);
        SetTextProperty(box, kEditText, "Z:\\DATA.BIN");
        EXPECT_EQ(GetTextProperty(box, kEditText), "Z:\\DATA.BIN");
        contentChanges = 0;
        SetTextProperty(box, kEditText, "");
        PumpMessages();
        EXPECT_EQ(GetTextProperty(box, kEditText), "");
        EXPECT_EQ(contentChanges, 1);
    }
}

TEST_F(UnitsTest, LowerCaseLettersTypedIntoTheHexBoxBecomeUpperCase) {
    for (const char letter : std::string("abcdef12")) {
        SendMessageW(Unit("编辑框2"), WM_CHAR, static_cast<WPARAM>(letter), 1);
    }
    EXPECT_EQ(GetTextProperty("编辑框2", kEditText), "ABCDEF12");
    SendMessageW(Unit("编辑框1"), WM_CHAR, 'a', 1);
    EXPECT_EQ(GetTextProperty("编辑框1", kEditText), "a");
}

TEST_F(UnitsTest, ButtonsAreCentredMultiLinePushButtons) {
    const DWORD wanted = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | WS_VISIBLE | BS_MULTILINE |
                         BS_CENTER | BS_VCENTER;
    for (const auto& [button, caption] :
         {std::pair{"按钮1", "选择文件"}, std::pair{"按钮3", "计  算"}}) {
        SCOPED_TRACE(button);
        EXPECT_EQ(Style(Unit(button)) & wanted, wanted);
        EXPECT_EQ(Style(Unit(button)) & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
        EXPECT_EQ(ExStyle(Unit(button)) & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE), 0u);
        EXPECT_EQ(WindowText(Unit(button)), caption);
    }
}

TEST_F(UnitsTest, ClickAndSpaceRunTheBoundRoutineOnce) {
    SendMessageW(Unit("按钮1"), BM_CLICK, 0, 0);
    PumpMessages();
    EXPECT_EQ(chooseFileClicks, 1);
    SetFocus(Unit("按钮3"));
    PressKey(VK_SPACE);
    EXPECT_EQ(computeClicks, 1);
    EXPECT_EQ(chooseFileClicks, 1);
}

TEST_F(UnitsTest, FontsFollowTheStoredDescriptionsWithTheirOverrides) {
    struct Row {
        const char* unit;
        const char* face;
        LONG height;
    };
    const Row rows[] = {
        {"标签3", "宋体", -17},        {"标签2", "宋体", -17},        {"标签1", "宋体", -16},
        {"编辑框2", "宋体", -16},      {"按钮1", "楷体_GB2312", -19}, {"编辑框1", "宋体", -19},
        {"按钮3", "楷体_GB2312", -29},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.unit);
        LOGFONTW font{};
        ASSERT_TRUE(GetObjectW(FindUnit(row.unit)->font.get(), sizeof font, &font));
        EXPECT_EQ(ToUtf8(font.lfFaceName), row.face);
        EXPECT_EQ(font.lfHeight, row.height);
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_EQ(font.lfCharSet, DEFAULT_CHARSET);
        EXPECT_EQ(font.lfQuality, PROOF_QUALITY);
        EXPECT_EQ(font.lfPitchAndFamily, DEFAULT_PITCH | FF_DONTCARE);
        EXPECT_FALSE(font.lfItalic || font.lfUnderline || font.lfStrikeOut);
    }
    EXPECT_EQ(SendMessageW(Unit("按钮3"), WM_GETFONT, 0, 0),
              reinterpret_cast<LRESULT>(FindUnit("按钮3")->font.get()));
    EXPECT_EQ(FindUnit("通用对话框1")->font, nullptr);
}

// A name that the window does not have is a runtime failure, as a binding to it is at start: a
// misspelt name cannot go unnoticed. Without a window, the window has no unit at all.
TEST_F(UnitsTest, AccessToAUnitTheWindowDoesNotHaveIsARuntimeFailure) {
    const std::string failure = "0 载入窗口模板数据段出错!";
    EXPECT_EQ(ErrorOf([] { GetTextProperty("标签 1", kLabelCaption); }), failure);
    EXPECT_EQ(ErrorOf([] { SetTextProperty("编辑框3", kEditText, "12"); }), failure);
    EXPECT_EQ(ErrorOf([] { ShowDialog("通用对话框"); }), failure);
    EXPECT_EQ(ErrorOf([] { GetNumberProperty("按钮2", kDisabled); }), failure);
    EXPECT_EQ(ErrorOf([] { SetNumberProperty("按钮2", kButtonType, kDefaultButton); }), failure);
    EXPECT_EQ(ErrorOf([] { GetTextProperty("编辑框2", kEditText); }), "none");
    EXPECT_EQ(ErrorOf([] { GetNumberProperty("通用对话框1", kDisabled); }), "none");

    DestroyWindow(frame);
    PumpMessages();
    EXPECT_EQ(ErrorOf([] { SetTextProperty("编辑框2", kEditText, "12"); }), failure);
    EXPECT_EQ(ErrorOf([] { SetNumberProperty("编辑框2", kDisabled, 1); }), failure);
}

TEST(UnitFont, IncompleteDescriptionFallsBackToTheDefaultGuiFont) {
    const HGDIOBJ fallback = GetStockObject(DEFAULT_GUI_FONT);
    for (const char* face : {"", "A face name far longer than thirty-two bytes"}) {
        SCOPED_TRACE(face);
        const UniqueFont font = CreateUnitFont({face, 16}, 96);
        EXPECT_EQ(font, nullptr);
        EXPECT_EQ(FontOrDefault(font), fallback);
    }
}

}  // namespace
