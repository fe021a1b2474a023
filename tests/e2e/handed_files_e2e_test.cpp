// Files handed to the real Checker from outside: dropped on its window as the shell drops them,
// and named on its command line as "Open with" names them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "runtime/win32/unique_handle.h"
#include "runtime/win32/utf16.h"
#include "tests/e2e/checker_process.h"
#include "tests/e2e/checker_texts.h"
#include "tests/e2e/drop_files.h"
#include "tests/e2e/results_window.h"
#include "tests/win32/support/temp_folder.h"

namespace {

// No ANSI code page spells this name.
constexpr char kScriptsName[] = "한글 ✓ 数据.bin";

// Three folders of 90 characters deep: with the temporary folder's own path, longer than the 260
// characters that Windows once allowed in a path.
const std::string kLongName = std::string(90, 'a') + "\\" + std::string(90, 'b') + "\\" +
                              std::string(90, 'c') + "\\digits.bin";

// The box that a handing over shows, naming one of the handed files; or the results window that
// several files or a folder open instead of the main window's file.
enum class Box { None, OpenFailed, Results };

// The start of the box's message; the system's reason follows a failed opening.
std::string BoxMessage(Box box, const std::string& named) {
    switch (box) {
        case Box::None:
        case Box::Results:
            return "";
        case Box::OpenFailed:
            return "无法打开数据文件：\r\n" + named + "\r\n原因：";
    }
    return "";
}

// A file that another program holds open without sharing it, as long as this lives.
UniqueHandle HoldExclusively(const std::string& path) {
    return UniqueHandle(
        CreateFileW(ToWide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
}

// Names are those of files in the test's folder: digits.bin and kScriptsName hold "123456789",
// a.bin holds "a", locked.bin is held open by another program, sub is a folder holding x.bin.
struct HandedCase {
    const char* name;
    std::vector<std::string> handed;
    bool fullPaths;  // on the command line: full paths, or names relative to the folder
    Box box;
    std::string named;   // the file that the box names
    std::string chosen;  // the file that is chosen in the end, or none
    const char* checksum;
    std::vector<std::string> rows{};  // the results window's, "name status"
};

void PrintTo(const HandedCase& handed, std::ostream* out) {
    *out << handed.name;
}

class HandedFilesTest : public ::testing::TestWithParam<HandedCase> {
  protected:
    void SetUp() override {
        folder.Write("digits.bin", "123456789");
        folder.Write(kScriptsName, "123456789");
        folder.Write("a.bin", "a");
        std::filesystem::create_directory(folder.Path("sub"));
        folder.Write("sub\\x.bin", "123456789");
        const std::filesystem::path longPath = ToWide(PathOf(kLongName));
        std::filesystem::create_directories(longPath.parent_path());
        std::ofstream(longPath, std::ios::binary) << "123456789";
        ASSERT_GT(PathOf(kLongName).size(), 260u);
    }

    std::string PathOf(const std::string& name) const { return folder.Path(name); }

    // The box that was told, answered, and then the file that is chosen, whose checksum a
    // computation gives; or no file, and the window as it was at start.
    void ExpectOutcome(const CheckerProcess& checker) const {
        const HandedCase& handed = GetParam();
        if (handed.box == Box::Results) {
            const HWND results = WaitForFinishedResults(checker.ProcessId());
            ASSERT_NE(results, nullptr) << "no finished results window";
            EXPECT_EQ(NamesAndStatuses(results), handed.rows);
            EXPECT_EQ(checker.Text(UnitId::PathBox), "");
            EXPECT_EQ(checker.Text(UnitId::Status), kInstructions);
            return;
        }
        if (handed.box != Box::None) {
            HWND box = checker.WaitForDialog();
            ASSERT_NE(box, nullptr) << "no box showed";
            EXPECT_TRUE(IsWindowVisible(checker.window()));
            EXPECT_EQ(TextOf(box), "信息：");
            EXPECT_TRUE(
                MessageBoxText(box).starts_with(BoxMessage(handed.box, PathOf(handed.named))))
                << MessageBoxText(box);
            ASSERT_TRUE(AnswerDialog(box, IDOK));
        }
        if (handed.chosen.empty()) {
            EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(checker.window()) != FALSE; }));
            EXPECT_EQ(checker.Text(UnitId::PathBox), "");
            EXPECT_EQ(checker.Text(UnitId::Status), kInstructions);
            EXPECT_EQ(checker.FindDialog(), nullptr);
            return;
        }
        const std::string chosen = PathOf(handed.chosen);
        ASSERT_TRUE(WaitUntil([&] { return checker.Text(UnitId::PathBox) == chosen; }))
            << "编辑框1 shows \"" << checker.Text(UnitId::PathBox) << "\"";
        EXPECT_EQ(checker.Text(UnitId::Status), kFileOpened);
        EXPECT_EQ(checker.FindDialog(), nullptr);
        checker.Click(UnitId::Compute);
        EXPECT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == handed.checksum; }))
            << "标签2 shows \"" << checker.Text(UnitId::Result) << "\"";
    }

    TempFolder folder;
};

class DropTest : public HandedFilesTest {};

TEST_P(DropTest, OneDroppedFileIsChosenAndMoreOpenTheResults) {
    const UniqueHandle locked = HoldExclusively(folder.Write("locked.bin", "x"));
    CheckerProcess checker;
    ASSERT_NE(checker.window(), nullptr);
    // The shell drops only on windows that take drops.
    EXPECT_NE(GetWindowLongPtrW(checker.window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    std::vector<std::string> paths;
    for (const std::string& name : GetParam().handed) {
        paths.push_back(PathOf(name));
    }

    ASSERT_EQ(DropFiles(checker.window(), paths), DropOutcome::Taken);

    ExpectOutcome(checker);
}

INSTANTIATE_TEST_SUITE_P(
    Checker, DropTest,
    ::testing::Values(
        HandedCase{"OneFile", {"digits.bin"}, true, Box::None, "", "digits.bin", "376E6E7"},
        HandedCase{
            "PathOfMoreThan260Characters", {kLongName}, true, Box::None, "", kLongName, "376E6E7"},
        HandedCase{
            "NameInManyScripts", {kScriptsName}, true, Box::None, "", kScriptsName, "376E6E7"},
        HandedCase{"SeveralFiles",
                   {"digits.bin", "a.bin"},
                   true,
                   Box::Results,
                   "",
                   "",
                   "",
                   {"a.bin 已计算", "digits.bin 已计算"}},
        HandedCase{"Folder", {"sub"}, true, Box::Results, "", "", "", {"x.bin 已计算"}},
        HandedCase{"FolderAndAFile",
                   {"sub", "a.bin"},
                   true,
                   Box::Results,
                   "",
                   "",
                   "",
                   {"a.bin 已计算", "sub\\x.bin 已计算"}},
        HandedCase{
            "FileThatCannotBeOpened", {"locked.bin"}, true, Box::OpenFailed, "locked.bin", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Started from the test's folder, as a file manager's "Open with" starts it.
class StartFileTest : public HandedFilesTest {
  protected:
    std::unique_ptr<CheckerProcess> StartInFolder(const std::string& arguments) const {
        wchar_t previous[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, previous);
        SetCurrentDirectoryW(ToWide(PathOf("")).c_str());
        auto checker = std::make_unique<CheckerProcess>(arguments);
        SetCurrentDirectoryW(previous);
        return checker;
    }
};

TEST_P(StartFileTest, OneFileOfTheCommandLineIsChosenAndMoreOpenTheResults) {
    std::string arguments;
    for (const std::string& name : GetParam().handed) {
        arguments += " \"" + (GetParam().fullPaths ? PathOf(name) : name) + "\"";
    }

    const auto checker = StartInFolder(arguments);

    ASSERT_NE(checker->window(), nullptr);
    ExpectOutcome(*checker);
}

// A relative name is resolved against the directory of the start, before the program moves to
// its own folder.
INSTANTIATE_TEST_SUITE_P(
    Checker, StartFileTest,
    ::testing::Values(
        HandedCase{"FullPath", {"digits.bin"}, true, Box::None, "", "digits.bin", "376E6E7"},
        HandedCase{
            "PathOfMoreThan260Characters", {kLongName}, true, Box::None, "", kLongName, "376E6E7"},
        HandedCase{"RelativeName", {"a.bin"}, false, Box::None, "", "a.bin", "E66C6494"},
        HandedCase{
            "NameInManyScripts", {kScriptsName}, false, Box::None, "", kScriptsName, "376E6E7"},
        HandedCase{"MissingFile", {"missing.bin"}, false, Box::OpenFailed, "missing.bin", "", ""},
        HandedCase{"TwoFiles",
                   {"digits.bin", "a.bin"},
                   false,
                   Box::Results,
                   "",
                   "",
                   "",
                   {"a.bin 已计算", "digits.bin 已计算"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DropDuringABoxTest, ADropWhileAMessageBoxIsOpenIsIgnored) {
    const TempFolder folder;
    const std::string digits = folder.Write("digits.bin", "123456789");
    std::filesystem::create_directory(folder.Path("sub"));
    CheckerProcess checker;
    ASSERT_NE(checker.window(), nullptr);
    checker.Click(UnitId::Compute);
    HWND box = checker.WaitForDialog();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(MessageBoxText(box), kNoInput);

    // Wine may offer this drop to the disabled window or turn it down; either way the window must
    // not take it. Taken, the folder would open the results window.
    ASSERT_NE(DropFiles(checker.window(), {folder.Path("sub")}), DropOutcome::Failed);
    ASSERT_TRUE(AnswerDialog(box, IDOK));
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(checker.window()) != FALSE; }));
    ASSERT_EQ(DropFiles(checker.window(), {digits}), DropOutcome::Taken);

    EXPECT_TRUE(WaitUntil([&] { return checker.Text(UnitId::PathBox) == digits; }));
    EXPECT_EQ(checker.Text(UnitId::Status), kFileOpened);
    EXPECT_EQ(checker.FindDialog(), nullptr);
    EXPECT_EQ(FindResultsWindow(checker.ProcessId()), nullptr);
}

}  // namespace
