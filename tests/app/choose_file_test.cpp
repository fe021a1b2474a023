#include "tests/app/checker_test_fixture.h"

namespace {

const std::string kPath = "Z:\\数据\\固件.bin";
const std::string kOtherPath = "Z:\\数据\\另一个.bin";

TEST_F(CheckerTest, ChoosingAFileOpensItAndShowsItsPath) {
    runtime.disk[kPath] = FileWith("123456789");
    runtime.dialogConfirms = true;
    runtime.dialogPath = kPath;

    ChooseFileClicked();

    EXPECT_NE(openFileNumber, 0u);
    EXPECT_TRUE(IsOpen(openFileNumber));
    EXPECT_EQ(runtime.changes, (std::vector<std::string>{
                                   "编辑框1=Z:\\数据\\固件.bin",
                                   "标签1=数据文件已打开，请点击计算按钮开始计算 ...",
                               }));
    EXPECT_TRUE(runtime.boxes.empty());
}

TEST_F(CheckerTest, CancellingTheDialogChangesNothing) {
    runtime.disk[kPath] = FileWith("123456789");
    for (const bool fileChosen : {false, true}) {
        SCOPED_TRACE(fileChosen ? "file chosen" : "no file");
        if (fileChosen) {
            Choose(kPath);
        }
        const FileNumber before = openFileNumber;
        runtime.dialogConfirms = false;

        ChooseFileClicked();

        EXPECT_EQ(openFileNumber, before);
        EXPECT_EQ(IsOpen(before), fileChosen);
        EXPECT_TRUE(runtime.changes.empty());
        EXPECT_TRUE(runtime.boxes.empty());
    }
}

TEST_F(CheckerTest, AFileThatCannotBeOpenedIsReportedAndChangesNothing) {
    runtime.disk[kPath] = FileWith("123456789");
    runtime.disk[kOtherPath] = FileWith("");
    runtime.disk[kOtherPath].openFailure = "拒绝访问";
    for (const bool fileChosen : {false, true}) {
        SCOPED_TRACE(fileChosen ? "file chosen" : "no file");
        runtime.boxes.clear();
        if (fileChosen) {
            Choose(kPath);
        }
        const FileNumber before = openFileNumber;
        runtime.dialogConfirms = true;
        runtime.dialogPath = kOtherPath;

        ChooseFileClicked();

        EXPECT_EQ(
            runtime.boxes,
            (std::vector<ShownBox>{
                {"无法打开数据文件：\r\nZ:\\数据\\另一个.bin\r\n原因：拒绝访问", kIconStop}}));
        EXPECT_EQ(openFileNumber, before);
        EXPECT_EQ(IsOpen(before), fileChosen);
        EXPECT_TRUE(runtime.changes.empty());
    }
}

TEST_F(CheckerTest, ChoosingAnotherFileClosesTheEarlierOneAtOnce) {
    runtime.disk[kPath] = FileWith("123456789");
    runtime.disk[kOtherPath] = FileWith("a");
    Choose(kPath);
    const FileNumber earlier = openFileNumber;

    runtime.dialogPath = kOtherPath;
    ChooseFileClicked();

    EXPECT_FALSE(IsOpen(earlier));
    EXPECT_TRUE(IsOpen(openFileNumber));
    EXPECT_NE(openFileNumber, earlier);
    EXPECT_EQ(runtime.changes.front(), "close");
    EXPECT_EQ(runtime.openFiles.size(), 1u);
}

}  // namespace
