#include "ui/checker_form.h"

#include <algorithm>

#include "app/checker_window.h"
#include "app/results_texts.h"
#include "app/results_window.h"

// The Checker window and the results window of many files: their units in stored order, which
// decides the focus order, with every setting.

namespace {

constexpr RECT Place(LONG left, LONG top, LONG width, LONG height) {
    return {left, top, left + width, top + height};
}

constexpr FontDescription kSong16{"宋体", 16};
constexpr FontDescription kSong17{"宋体", 17};
constexpr FontDescription kSong19{"宋体", 19};
constexpr FontDescription kKai19{"楷体_GB2312", 19};
constexpr FontDescription kKai29{"楷体_GB2312", 29};

constexpr UnitDescription kCheckerUnits[] = {
    {.name = 标签3,
     .bounds = Place(408, 232, 120, 24),
     .font = kSong17,
     .settings =
         LabelSettings{
             .caption = "CRC32校验码：", .border = Border::None, .verticalAlign = Align::Centre}},
    {.name = 标签2,
     .bounds = Place(408, 256, 120, 24),
     .font = kSong17,
     .settings =
         LabelSettings{
             .border = Border::ThinSunken, .wordWrap = true, .verticalAlign = Align::Centre}},
    {.name = 标签1,
     .bounds = Place(8, 48, 392, 56),
     .font = kSong16,
     .settings = LabelSettings{.caption = kInstructions,
                               .border = Border::ThinSunken,
                               .textColour = 0x00C06000,
                               .wordWrap = true,
                               .verticalAlign = Align::Centre}},
    {.name = 编辑框2,
     .bounds = Place(8, 112, 392, 240),
     .tabStop = true,
     .font = kSong16,
     .settings = EditSettings{.multiLine = true,
                              .scrollBars = ScrollBars::Vertical,
                              .letterCase = LetterCase::Upper}},
    {.name = 按钮1,
     .bounds = Place(408, 8, 88, 32),
     .tabStop = true,
     .font = kKai19,
     .settings = ButtonSettings{.caption = "选择文件"}},
    {.name = 编辑框1,
     .bounds = Place(8, 8, 392, 32),
     .tabStop = true,
     .font = kSong19,
     .settings = EditSettings{.scrollBars = ScrollBars::Vertical}},
    {.name = 通用对话框1,
     .bounds = Place(448, 48, 24, 24),
     .visible = false,
     .settings = FileDialogSettings{}},
    {.name = 按钮3,
     .bounds = Place(408, 288, 120, 56),
     .tabStop = true,
     .font = kKai29,
     .settings = ButtonSettings{.caption = "计  算"}},
};

// The control ids that other processes find the units by follow from this order.
static_assert(std::ranges::equal(kCheckerUnits, kCheckerUnitOrder, {}, &UnitDescription::name),
              "the units stand in the order of kCheckerUnitOrder");

constexpr int kResultColumnWidths[] = {300, 80, 120, 200, 240};

// The buttons keep their places by the window's bottom right corner as it grows.
constexpr Anchors kBottomRight{.left = false, .top = false, .right = true, .bottom = true};

constexpr UnitDescription kResultsUnits[] = {
    {.name = 列表1,
     .bounds = Place(8, 8, 952, 440),
     .tabStop = true,
     .font = kSong16,
     .settings =
         ListViewSettings{.columnTitles = kResultColumnTitles, .columnWidths = kResultColumnWidths},
     .anchors = {.right = true, .bottom = true}},
    {.name = 标签4,
     .bounds = Place(8, 456, 616, 32),
     .font = kSong16,
     .settings = LabelSettings{.border = Border::ThinSunken, .verticalAlign = Align::Centre},
     .anchors = {.top = false, .right = true, .bottom = true}},
    {.name = 按钮4,
     .bounds = Place(632, 456, 104, 32),
     .tabStop = true,
     .font = kSong16,
     .settings = ButtonSettings{.caption = "停止"},
     .anchors = kBottomRight},
    {.name = 按钮5,
     .bounds = Place(744, 456, 104, 32),
     .tabStop = true,
     .font = kSong16,
     .settings = ButtonSettings{.caption = "保存列表"},
     .anchors = kBottomRight},
    {.name = 按钮6,
     .bounds = Place(856, 456, 104, 32),
     .tabStop = true,
     .font = kSong16,
     .settings = ButtonSettings{.caption = "导出 CSV"},
     .anchors = kBottomRight},
};

static_assert(std::ranges::equal(kResultsUnits, kResultsUnitOrder, {}, &UnitDescription::name),
              "the units stand in the order of kResultsUnitOrder");

const WindowDescription kCheckerWindows[] = {{
                                                 .id = kCheckerWindowId,
                                                 .name = 窗口1,
                                                 .title = kCheckerTitle,
                                                 .outerSize = {542, 393},
                                                 .controlBox = true,
                                                 .minimiseButton = true,
                                                 .maximiseButton = false,
                                                 .escCloses = true,
                                                 .enterMovesFocus = false,
                                                 .units = kCheckerUnits,
                                             },
                                             {
                                                 .id = kResultsWindowId,
                                                 .name = 窗口2,
                                                 .title = kResultsTitle,
                                                 .outerSize = {984, 536},
                                                 .maximiseButton = false,
                                                 .escCloses = true,
                                                 .resizable = true,
                                                 .units = kResultsUnits,
                                             }};

}  // namespace

std::span<const WindowDescription> CheckerWindows() {
    return kCheckerWindows;
}
