#include "app/folder_walk.h"

#include <vector>

#include "app/result_rows.h"
#include "app/results_texts.h"
#include "tests/app/checker_test_fixture.h"

namespace {

// What a walk shows of each row: its name and, when it is not waiting, its status and detail.
std::vector<std::string> Shown(const std::vector<ResultRow>& rows) {
    std::vector<std::string> shown;
    for (const ResultRow& row : rows) {
        std::string line = row.name + " <" + row.path + ">";
        if (row.status != RowStatus::kWaiting) {
            line += " " + StatusText(row);
        }
        shown.push_back(line);
    }
    return shown;
}

class FolderWalkTest : public CheckerTest {
  protected:
    void SetUp() override {
        CheckerTest::SetUp();
        runtime.folders = {"Z:\\发布", "Z:\\发布\\b", "Z:\\发布\\b\\深", "Z:\\发布\\隐藏"};
        for (const char* file :
             {"Z:\\发布\\z.bin", "Z:\\发布\\a.hex", "Z:\\发布\\b\\固件.bin", "Z:\\发布\\b\\深\\x",
              "Z:\\发布\\隐藏\\desktop.ini", "Z:\\外\\o.bin"}) {
            runtime.disk[file] = FileWith("123456789");
        }
        runtime.hiddenOrSystem = {"Z:\\发布\\隐藏\\desktop.ini", "Z:\\发布\\a.hex"};
        // Both lead back above themselves: followed, they would never end.
        runtime.folderLinks = {{"Z:\\发布\\b\\回", EntryKind::kJunction},
                               {"Z:\\发布\\链", EntryKind::kFolderLink}};
    }
};

TEST_F(FolderWalkTest, AFolderGivesEveryFileAndSkipsLinksWithoutFollowingThem) {
    runtime.unlistableFolders = {{"Z:\\发布\\b\\深", "拒绝访问。"}};

    const std::vector<ResultRow> rows = RowsOfHandedItems(std::vector<std::string>{"Z:\\发布"});

    EXPECT_EQ(Shown(rows), (std::vector<std::string>{
                               "a.hex <Z:\\发布\\a.hex>",
                               "z.bin <Z:\\发布\\z.bin>",
                               "链 <Z:\\发布\\链> 已跳过：指向文件夹的符号链接，未进入",
                               "b\\回 <Z:\\发布\\b\\回> 已跳过：目录联接，未进入",
                               "b\\固件.bin <Z:\\发布\\b\\固件.bin>",
                               "b\\深 <Z:\\发布\\b\\深> 无法读取：拒绝访问。",
                               "隐藏\\desktop.ini <Z:\\发布\\隐藏\\desktop.ini>",
                           }));
    const ResultCounts counts = CountRows(rows);
    EXPECT_EQ(counts.total, 7);
    EXPECT_EQ(counts.skipped, 2);
    EXPECT_EQ(counts.unreadable, 1);
    EXPECT_EQ(counts.hiddenOrSystem, 2);
    EXPECT_EQ(rows[0].size, 9);
}

TEST_F(FolderWalkTest, ItemsHandedTogetherAreNamedFromTheirCommonParent) {
    struct Case {
        std::vector<std::string> handed;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {{"Z:\\发布\\z.bin", "Z:\\发布\\b\\固件.bin"}, {"z.bin", "b\\固件.bin"}},
        {{"Z:\\发布\\b", "Z:\\发布\\z.bin"}, {"b\\回", "b\\固件.bin", "b\\深\\x", "z.bin"}},
        {{"Z:\\发布\\z.bin", "Z:\\外\\o.bin"}, {"发布\\z.bin", "外\\o.bin"}},
        // "Z:\发布\b" is no parent of "Z:\发布\bc": parents end at a separator.
        {{"Z:\\发布\\b\\固件.bin", "Z:\\发布\\bc"}, {"b\\固件.bin", "bc"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const ResultRow& row : RowsOfHandedItems(c.handed)) {
            names.push_back(row.name);
        }
        EXPECT_EQ(names, c.names) << c.handed.front();
    }
}

TEST(ParentFolder, KeepsADrivesRoot) {
    EXPECT_EQ(ParentFolder("C:\\a\\b.bin"), "C:\\a");
    EXPECT_EQ(ParentFolder("C:\\b.bin"), "C:\\");
    EXPECT_EQ(ParentFolder("C:\\"), "C:\\");
    EXPECT_EQ(ParentFolder("\\\\?\\C:\\a\\b"), "\\\\?\\C:\\a");
    EXPECT_EQ(JoinedPath("C:\\", "b.bin"), "C:\\b.bin");
    EXPECT_EQ(JoinedPath("C:\\a", "b.bin"), "C:\\a\\b.bin");
}

}  // namespace
