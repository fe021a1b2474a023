#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "runtime/win32/utf16.h"
#include "tests/e2e/checker_process.h"
#include "tests/e2e/checker_texts.h"
#include "tests/win32/support/temp_folder.h"

namespace {

constexpr char kInvalidData[] = "数据中有不属于十六进制范围内的字符，请核对后重新输入！";

DWORD Style(HWND window) {
    return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

class CheckerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(checker.window(), nullptr) << "the window did not show";
        ASSERT_TRUE(checker.WaitUntilReady()) << "the first focus is not on the compute button";
    }

    bool FocusReaches(UnitId id) const {
        return WaitUntil([&] { return checker.Focus() == checker.Unit(id); });
    }

    void WaitForResult(const char* result) const {
        EXPECT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == result; }))
            << "result shows \"" << checker.Text(UnitId::Result) << "\"";
    }

    CheckerProcess checker;
};

TEST_F(CheckerTest, WindowShowsItsUnitsWithTheirTextsAndStyles) {
    EXPECT_EQ(TextOf(checker.window()), kCheckerTitle);
    RECT bounds;
    GetWindowRect(checker.window(), &bounds);
    EXPECT_EQ(bounds.right - bounds.left, 542);
    EXPECT_EQ(bounds.bottom - bounds.top, 393);
    EXPECT_EQ(bounds.left, (GetSystemMetrics(SM_CXSCREEN) - 542) / 2);
    EXPECT_EQ(bounds.top, (GetSystemMetrics(SM_CYSCREEN) - 393) / 2);
    EXPECT_EQ(Style(checker.window()) & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX),
              static_cast<DWORD>(WS_MINIMIZEBOX));

    // Where each unit sits inside the window is checked from inside
    // (tests/win32/ui/frame_test.cpp).
    struct Row {
        UnitId id;
        const char* className;
        std::string_view text;
        DWORD style;  // styles that must be set
    };
    const Row rows[] = {
        {UnitId::ResultCaption, "QuilmarLabel", "CRC32校验码：", 0},
        {UnitId::Result, "QuilmarLabel", "", 0},
        {UnitId::Status, "QuilmarLabel", kInstructions, 0},
        {UnitId::HexBox, "Edit", "",
         ES_MULTILINE | ES_UPPERCASE | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP},
        {UnitId::ChooseFile, "Button", "选择文件", BS_MULTILINE | WS_TABSTOP},
        {UnitId::PathBox, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP},
        {UnitId::Compute, "Button", "计  算", BS_MULTILINE | WS_TABSTOP},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        HWND unit = checker.Unit(row.id);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(ClassOf(unit), row.className);
        EXPECT_EQ(checker.Text(row.id), row.text);
        EXPECT_EQ(Style(unit) & (row.style | WS_VISIBLE), row.style | WS_VISIBLE);
    }
    EXPECT_EQ(Style(checker.Unit(UnitId::Compute)) & BS_TYPEMASK,
              static_cast<DWORD>(BS_PUSHBUTTON));
}

TEST_F(CheckerTest, FocusStartsOnComputeAndTabGoesRoundInOrder) {
    EXPECT_EQ(GetForegroundWindow(), checker.window());
    const UnitId order[] = {UnitId::PathBox, UnitId::ChooseFile, UnitId::HexBox, UnitId::Compute};
    for (const UnitId next : order) {
        checker.PressKey(VK_TAB);
        ASSERT_TRUE(FocusReaches(next)) << "Tab to unit " << static_cast<int>(next);
    }
    checker.PressKey(VK_TAB, true);
    EXPECT_TRUE(FocusReaches(UnitId::HexBox));
    EXPECT_EQ(checker.Text(UnitId::HexBox), "");
}

TEST_F(CheckerTest, LowerCaseHexTypedIntoTheHexBoxTurnsUpperCase) {
    checker.PressKey(VK_TAB, true);
    ASSERT_TRUE(FocusReaches(UnitId::HexBox));
    for (const WORD key : {'A', 'B', 'C', 'D', 'E', 'F', '0', '9'}) {
        checker.PressKey(key);
    }
    EXPECT_TRUE(WaitUntil([&] { return checker.Text(UnitId::HexBox).size() == 8; }));
    EXPECT_EQ(checker.Text(UnitId::HexBox), "ABCDEF09");
}

TEST_F(CheckerTest, HexDigitsGiveTheirChecksumAndTheInputsAreEmptied) {
    checker.SetText(UnitId::HexBox, "313233343536373839");
    checker.Click(UnitId::Compute);
    WaitForResult("376E6E7");
    EXPECT_EQ(checker.Text(UnitId::HexBox), "");
    EXPECT_EQ(checker.Text(UnitId::PathBox), "");
    EXPECT_EQ(checker.Text(UnitId::Status), kInstructions);
}

struct UserError {
    const char* name;
    const char* hexText;
    const char* message;
};

class UserErrorTest : public CheckerTest, public ::testing::WithParamInterface<UserError> {};

TEST_P(UserErrorTest, ShowsItsMessageAndChangesNothing) {
    checker.SetText(UnitId::HexBox, "00");
    checker.Click(UnitId::Compute);
    WaitForResult("4E08BFB4");
    checker.SetText(UnitId::HexBox, GetParam().hexText);

    checker.Click(UnitId::Compute);
    HWND box = checker.WaitForDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(TextOf(box), "信息：");
    EXPECT_EQ(MessageBoxText(box), GetParam().message);
    EXPECT_FALSE(IsWindowEnabled(checker.window()));
    ASSERT_TRUE(AnswerDialog(box, IDOK));

    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(checker.window()) != FALSE; }));
    EXPECT_EQ(checker.Text(UnitId::HexBox), GetParam().hexText);
    EXPECT_EQ(checker.Text(UnitId::Result), "4E08BFB4");
    EXPECT_EQ(checker.Text(UnitId::PathBox), "");
    EXPECT_EQ(checker.Text(UnitId::Status), kInstructions);
}

INSTANTIATE_TEST_SUITE_P(Checker, UserErrorTest,
                         ::testing::Values(UserError{"NothingToCheck", "", kNoInput},
                                           UserError{"BlankBetweenDigits", "31 32", kInvalidData},
                                           UserError{"ChineseCharacter", "31数", kInvalidData}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DataFile {
    const char* name;
    const char* fileName;
    const char* content;
    const char* checksum;
};

class DataFileTest : public CheckerTest, public ::testing::WithParamInterface<DataFile> {};

TEST_P(DataFileTest, ChosenInTheOpenFileDialogGivesItsChecksum) {
    const TempFolder folder;
    const std::string path = folder.Write(GetParam().fileName, GetParam().content);
    ASSERT_TRUE(checker.ChooseInDialog(path))
        << "编辑框1 shows \"" << checker.Text(UnitId::PathBox) << "\"";
    EXPECT_EQ(checker.Text(UnitId::Status), kFileOpened);
    EXPECT_TRUE(IsWindowEnabled(checker.window()));

    checker.Click(UnitId::Compute);
    WaitForResult(GetParam().checksum);
    EXPECT_EQ(checker.Text(UnitId::PathBox), "");
    EXPECT_EQ(checker.Text(UnitId::Status), kInstructions);
}

INSTANTIATE_TEST_SUITE_P(
    Checker, DataFileTest,
    ::testing::Values(DataFile{"Digits", "quilmar-e2e.bin", "123456789", "376E6E7"},
                      DataFile{"Empty", "quilmar-e2e.bin", "", "FFFFFFFF"},
                      // No ANSI code page spells this name.
                      DataFile{"NameInThreeScripts", "한글 ✓ 数据.bin", "123456789", "376E6E7"}),
    [](const auto& info) { return std::string(info.param.name); });

// Wine's dialog builds the chosen path in a buffer of 260 characters: a longer path typed into it
// overruns the buffer and ends the program, and in a folder whose own path is longer it finds no
// file at all. There a person types the file's short (8.3) name after its folder, as the dialog
// takes it, and the program opens the file whose full path is longer than 260 characters.
TEST_F(CheckerTest, AFileOfAPathOfMoreThan260CharactersIsChosenByItsShortName) {
    const TempFolder folder;
    const std::string inner = folder.Path(std::string(120, 'a'));
    std::filesystem::create_directory(ToWide(inner));
    const std::string longPath = inner + "\\" + std::string(150, 'd') + ".bin";
    std::ofstream(std::filesystem::path(ToWide(longPath)), std::ios::binary) << "123456789";
    ASSERT_GT(longPath.size(), 260u);
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW(ToWide("\\\\?\\" + longPath).c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    const std::string shortName = ToUtf8(found.cAlternateFileName);
    ASSERT_FALSE(shortName.empty()) << "the file system gives no short name";

    const std::string typed = inner + "\\" + shortName;
    ASSERT_TRUE(checker.ChooseInDialog(typed))
        << "编辑框1 shows \"" << checker.Text(UnitId::PathBox) << "\"";
    checker.Click(UnitId::Compute);
    WaitForResult("376E6E7");
}

TEST_F(CheckerTest, CancellingTheDialogChangesNothing) {
    checker.PressKey(VK_TAB);
    ASSERT_TRUE(FocusReaches(UnitId::PathBox));
    checker.PressKey(VK_TAB);
    ASSERT_TRUE(FocusReaches(UnitId::ChooseFile));
    checker.PressKey(VK_SPACE);
    HWND dialog = checker.WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindowEnabled(checker.window()));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, kFileNameBox)), "");
    ASSERT_TRUE(AnswerDialog(dialog, IDCANCEL));

    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(checker.window()) != FALSE; }));
    EXPECT_TRUE(FocusReaches(UnitId::ChooseFile));
    EXPECT_EQ(checker.Text(UnitId::PathBox), "");
    EXPECT_EQ(checker.Text(UnitId::Status), kInstructions);
    checker.Click(UnitId::Compute);
    HWND box = checker.WaitForDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), kNoInput);
    EXPECT_TRUE(AnswerDialog(box, IDOK));
}

TEST_F(CheckerTest, EnterStartsALineInTheHexBoxAndPressesNoButton) {
    checker.PressKey(VK_TAB, true);
    ASSERT_TRUE(FocusReaches(UnitId::HexBox));
    checker.PressKey('1');
    checker.PressKey(VK_RETURN);
    checker.PressKey('2');
    EXPECT_TRUE(WaitUntil([&] { return checker.Text(UnitId::HexBox).size() == 4; }));
    EXPECT_EQ(checker.Text(UnitId::HexBox), "1\r\n2");

    checker.PressKey(VK_TAB);
    ASSERT_TRUE(FocusReaches(UnitId::Compute));
    checker.PressKey(VK_RETURN);
    // That nothing happened shows once a later key has been taken: keys are taken in order, and
    // what the Enter posted comes before them. A click would have shown its message box.
    checker.PressKey(VK_TAB);
    ASSERT_TRUE(WaitUntil([&] {
        return checker.FindDialog() != nullptr || checker.Focus() == checker.Unit(UnitId::PathBox);
    }));
    EXPECT_EQ(checker.FindDialog(), nullptr);
    EXPECT_EQ(checker.Text(UnitId::HexBox), "1\r\n2");
    EXPECT_EQ(checker.Text(UnitId::Result), "");
}

TEST_F(CheckerTest, EscWhileTypingClosesTheProgramWithExitCodeZero) {
    checker.PressKey(VK_TAB, true);
    ASSERT_TRUE(FocusReaches(UnitId::HexBox));
    checker.PressKey('1');
    ASSERT_TRUE(WaitUntil([&] { return checker.Text(UnitId::HexBox) == "1"; }));
    checker.PressKey(VK_ESCAPE);
    EXPECT_EQ(checker.WaitForExit(), 0);
}

}  // namespace
