#include <tuple>

#include "app/handed_files.h"
#include "app/menu_choice.h"
#include "app/results_window.h"
#include "tests/app/checker_test_fixture.h"

namespace {

const std::string kFile = "Z:\\数据\\固件.bin";
const std::string kOther = "Z:\\数据\\另一个.bin";
const std::string kLocked = "Z:\\数据\\锁定.bin";
const std::string kMissing = "Z:\\数据\\没有.bin";
const std::string kFolder = "Z:\\数据";
const std::string kOtherFolder = "Z:\\数据\\旧";
const std::string kLockedReason = "另一个程序正在使用此文件，进程无法访问。";

std::vector<std::string> ChosenChanges(const std::string& path) {
    return {"编辑框1=" + path, "标签1=数据文件已打开，请点击计算按钮开始计算 ..."};
}

ShownBox OpenFailedBox(const std::string& path, const std::string& reason) {
    return {"无法打开数据文件：\r\n" + path + "\r\n原因：" + reason, kIconStop};
}

struct HandedCase {
    const char* name;
    std::vector<std::string> names;
    std::string chosen;  // empty when none is chosen
    std::vector<ShownBox> boxes;
    // The results window's rows, "name status", once it ran; none when it did not open.
    std::vector<std::string> results{};
};

void PrintTo(const HandedCase& handed, std::ostream* out) {
    *out << handed.name;
}

// Where the names come from: a drop on the window, or the command line at start.
enum class Source { Drop, Start };

void PrintTo(Source source, std::ostream* out) {
    *out << (source == Source::Drop ? "dropped" : "on the command line");
}

class HandedFilesTest : public CheckerTest,
                        public ::testing::WithParamInterface<std::tuple<HandedCase, Source>> {
  protected:
    void SetUp() override {
        CheckerTest::SetUp();
        runtime.disk[kFile] = FileWith("123456789");
        runtime.disk[kOther] = FileWith("a");
        runtime.disk[kLocked] = FileWith("");
        runtime.disk[kLocked].openFailure = kLockedReason;
        runtime.folders = {kFolder, kOtherFolder};
        runtime.disk[kOtherFolder + "\\旧.bin"] = FileWith("123456789");
    }

    static std::vector<std::string> ResultRows() {
        std::vector<std::string> rows;
        for (const std::vector<std::string>& cells : runtime.listRows[std::string(列表1)]) {
            rows.push_back(cells[0] + " " + cells[3]);
        }
        return rows;
    }

    static void Hand(const std::vector<std::string>& names, Source source) {
        if (source == Source::Drop) {
            runtime.droppedFiles = names;
            FilesDropped();
        } else {
            runtime.startFiles = names;
            ChooseHandedFiles(*FilesOfTheStart());
        }
    }
};

TEST_P(HandedFilesTest, OneFileIsChosenAsInTheDialogAndMoreOpenTheResults) {
    const auto& [handed, source] = GetParam();

    Hand(handed.names, source);

    EXPECT_EQ(runtime.boxes, handed.boxes);
    EXPECT_EQ(ResultRows(), handed.results);
    EXPECT_EQ(runtime.openedWindows,
              handed.results.empty() ? std::vector<int>{} : std::vector<int>{kResultsWindowId});
    if (!handed.results.empty()) {
        EXPECT_EQ(openFileNumber, 0u);
    } else if (handed.chosen.empty()) {
        EXPECT_TRUE(runtime.changes.empty());
        EXPECT_EQ(openFileNumber, 0u);
    } else {
        EXPECT_EQ(runtime.changes, ChosenChanges(handed.chosen));
        ASSERT_TRUE(IsOpen(openFileNumber));
        EXPECT_EQ(runtime.openFiles.at(openFileNumber).path, handed.chosen);
    }
    EXPECT_EQ(runtime.openFiles.size(), handed.chosen.empty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Checker, HandedFilesTest,
    ::testing::Combine(
        ::testing::Values(
            HandedCase{"OneFile", {kFile}, kFile, {}},
            HandedCase{
                "SeveralFiles", {kFile, kOther}, "", {}, {"另一个.bin 已计算", "固件.bin 已计算"}},
            HandedCase{"Folder", {kOtherFolder}, "", {}, {"旧.bin 已计算"}},
            HandedCase{"FolderAndAFile",
                       {kOtherFolder, kOther},
                       "",
                       {},
                       {"另一个.bin 已计算", "旧\\旧.bin 已计算"}},
            HandedCase{
                "FileThatCannotBeOpened", {kLocked}, "", {OpenFailedBox(kLocked, kLockedReason)}},
            HandedCase{"MissingFile", {kMissing}, "", {OpenFailedBox(kMissing, "no such file")}},
            HandedCase{"OneOfSeveralCannotBeOpened",
                       {kLocked, kFile},
                       "",
                       {},
                       {"锁定.bin 无法读取：" + kLockedReason, "固件.bin 已计算"}},
            HandedCase{"Nothing", {}, "", {}}),
        ::testing::Values(Source::Drop, Source::Start)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Source::Drop ? "Dropped" : "OnTheCommandLine");
    });

TEST_F(CheckerTest, ADroppedFileReplacesTheChosenOneAndAFailedDropKeepsIt) {
    runtime.disk[kFile] = FileWith("123456789");
    runtime.disk[kOther] = FileWith("a");
    Choose(kFile);
    const FileNumber earlier = openFileNumber;

    runtime.droppedFiles = {kMissing};
    FilesDropped();
    EXPECT_EQ(openFileNumber, earlier);
    EXPECT_TRUE(IsOpen(earlier));

    runtime.droppedFiles = {kOther};
    FilesDropped();
    EXPECT_FALSE(IsOpen(earlier));
    EXPECT_EQ(runtime.openFiles.at(openFileNumber).path, kOther);
    EXPECT_EQ(runtime.openFiles.size(), 1u);
}

}  // namespace
