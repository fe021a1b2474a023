#pragma once

#include <span>
#include <string_view>
#include <variant>

#include <windows.h>

// The stored description of a window and its units: every setting that makes its look and
// behaviour.
// The window layer creates a window from this data alone. Texts are UTF-8.

// Stands for the system's button-face colour, looked up each time the colour is used.
inline constexpr COLORREF kButtonFaceColour = 0xFF000000;

// The stored font of a unit: the face name and the character height in pixels. The rest of the
// description is fixed: width 0, normal weight, neither italic, underlined nor struck out.
struct FontDescription {
    std::string_view faceName{};
    int heightPixels = 0;
};

// Border choices shared by labels and edit boxes: 0 none, 1 sunken, 2 modal frame, 3 thin sunken,
// 4 sunken with modal frame, 5 plain line.
enum class Border { None, Sunken, ModalFrame, ThinSunken, SunkenModalFrame, Line };

enum class Align { Near, Centre, Far };

struct LabelSettings {
    std::string_view caption{};
    Border border = Border::None;
    COLORREF textColour = 0;
    COLORREF backColour = kButtonFaceColour;
    Align horizontalAlign = Align::Near;
    bool wordWrap = false;
    Align verticalAlign = Align::Near;
};

enum class ScrollBars { None, Horizontal, Vertical, Both };
enum class LetterCase { AsTyped, Lower, Upper };

struct EditSettings {
    std::string_view text{};
    Border border = Border::Sunken;
    COLORREF textColour = 0;
    COLORREF backColour = 0x00FFFFFF;
    bool hideSelection = true;
    int maxLength = 0;
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::None;
    Align horizontalAlign = Align::Near;
    LetterCase letterCase = LetterCase::AsTyped;
    int selectionStart = 0;
    int selectionLength = 0;
};

struct ButtonSettings {
    bool isDefault = false;
    std::string_view caption{};
    Align horizontalAlign = Align::Centre;
    Align verticalAlign = Align::Centre;
};

// The common-dialog unit, here always of the open-file kind. It has no window of its own.
struct FileDialogSettings {
    std::string_view title{};
    std::string_view filter{};
    int filterIndex = 0;
    std::string_view initialFolder{};
    std::string_view defaultExtension{};
    bool promptToCreate = false;
    bool fileMustExist = true;
    bool promptToOverwrite = true;
    bool pathMustExist = true;
    bool keepCurrentFolder = false;
};

// A standard list view in report mode, so that screen readers and UI automation read its rows:
// one column per title, at its stored width in pixels; whole rows are selected, several at once.
struct ListViewSettings {
    std::span<const std::string_view> columnTitles{};
    std::span<const int> columnWidths{};
};

using UnitSettings =
    std::variant<LabelSettings, EditSettings, ButtonSettings, FileDialogSettings, ListViewSettings>;

// The edges of a resizable window that a unit keeps its stored distance to as the window grows:
// anchored left and right it widens, anchored right only it moves along.
struct Anchors {
    bool left = true;
    bool top = true;
    bool right = false;
    bool bottom = false;
};

struct UnitDescription {
    std::string_view name{};  // as the program addresses the unit
    RECT bounds{};            // client coordinates of the window: left, top, right, bottom
    bool visible = true;
    bool disabled = false;
    bool tabStop = false;
    int tabOrder = 0;
    FontDescription font{};
    UnitSettings settings{};
    Anchors anchors{};  // only in a resizable window
};

struct WindowDescription {
    int id = 0;
    std::string_view name{};  // as event bindings address the window itself
    std::string_view title{};
    SIZE outerSize{};  // title bar and frame included
    bool controlBox = true;
    bool minimiseButton = true;
    bool maximiseButton = true;
    bool escCloses = false;
    bool enterMovesFocus = false;
    // Its edges resize it, never below its stored size; its units follow their anchors. Its frame
    // looks as a fixed one does.
    bool resizable = false;
    std::span<const UnitDescription> units{};  // in stored order, which decides the focus order
};
