#include <tuple>

#include "app/handed_files.h"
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

ShownBox SeveralBox(const std::string& chosen) {
    return {"一次只能计算一个文件的校验码，已选择：\r\n" + chosen, kIconExclamation};
}

ShownBox FolderBox(const std::string& folder) {
    return {"文件夹不能计算校验码，请选择数据文件：\r\n" + folder, kIconExclamation};
}

ShownBox OpenFailedBox(const std::string& path, const std::string& reason) {
    return {"无法打开数据文件：\r\n" + path + "\r\n原因：" + reason, kIconStop};
}

struct HandedCase {
    const char* name;
    std::vector<std::string> names;
    std::string chosen;  // empty when none is chosen
    std::vector<ShownBox> boxes;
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
    }

    static void Hand(const std::vector<std::string>& names, Source source) {
        if (source == Source::Drop) {
            runtime.droppedFiles = names;
            FilesDropped();
        } else {
            runtime.startFiles = names;
            ChooseStartFiles();
        }
    }
};

TEST_P(HandedFilesTest, TheFirstFileIsChosenAsInTheDialog) {
    const auto& [handed, source] = GetParam();

    Hand(handed.names, source);

    EXPECT_EQ(runtime.boxes, handed.boxes);
    if (handed.chosen.empty()) {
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
            HandedCase{"SeveralFiles", {kFile, kOther}, kFile, {SeveralBox(kFile)}},
            HandedCase{"Folder", {kFolder}, "", {FolderBox(kFolder)}},
            HandedCase{"OnlyFolders", {kFolder, kOtherFolder}, "", {FolderBox(kFolder)}},
            HandedCase{"FolderBeforeAFile", {kFolder, kOther}, kOther, {SeveralBox(kOther)}},
            HandedCase{
                "FileThatCannotBeOpened", {kLocked}, "", {OpenFailedBox(kLocked, kLockedReason)}},
            HandedCase{"MissingFile", {kMissing}, "", {OpenFailedBox(kMissing, "no such file")}},
            // The file after it is not tried: the user picks again, knowing why.
            HandedCase{"FirstOfSeveralCannotBeOpened",
                       {kLocked, kFile},
                       "",
                       {OpenFailedBox(kLocked, kLockedReason)}},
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
