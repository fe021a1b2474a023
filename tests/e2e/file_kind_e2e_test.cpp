// A chosen firmware image and a chosen transport stream in the real Checker: the third item of
// 标签2's menu, and the box it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/win32/utf16.h"
#include "tests/e2e/checker_process.h"
#include "tests/e2e/checksum_menu.h"
#include "tests/support/file_kind_samples.h"
#include "tests/win32/support/temp_folder.h"

namespace {

// Opens 标签2's menu and chooses its last item of three; false when no menu showed.
bool ChooseKindItem(const CheckerProcess& checker) {
    const HWND menu = OpenChecksumMenu(checker);
    if (menu == nullptr) {
        return false;
    }
    ClickMenuItem(menu, 3, 3);
    return ChecksumMenuCloses(checker);
}

struct KindCase {
    const char* file;
    std::string content;
    std::string box;
};

// The file is named on the command line, as Explorer's menu names it, and stays chosen.
TEST(FileKindTest, TheChosenFilesItemTellsWhatItHolds) {
    const KindCase cases[] = {
        {"固件 firmware.hex", std::string(kIntelHexSample), kIntelHexSampleBox},
        {"capture.ts", SampleStream(5, 2), kSampleStreamBox},
    };
    for (const KindCase& kind : cases) {
        SCOPED_TRACE(kind.file);
        const TempFolder folder;
        const std::string path = folder.Write(kind.file, kind.content);
        CheckerProcess checker("\"" + path + "\"");
        ASSERT_TRUE(checker.WaitUntilReady());

        EXPECT_EQ(BoxOfMenuItem(checker, 3, 3), kind.box);
        EXPECT_EQ(checker.Text(UnitId::PathBox), path);
    }
}

// A stream followed by 8 GiB of zeros, which the file holds no blocks for: reading it for its
// sections takes several seconds, and 按钮3 cancels it as it cancels a computation.
TEST(FileKindTest, TheItemsReadingShowsProgressAndCancels) {
    const TempFolder folder;
    const std::string path = folder.Write("long.ts", SampleStream(5, 2));
    std::filesystem::resize_file(ToWide(path), std::uintmax_t{8} << 30);
    CheckerProcess checker("\"" + path + "\"");
    ASSERT_TRUE(checker.WaitUntilReady());
    const std::string before = checker.Text(UnitId::Result);

    ASSERT_TRUE(ChooseKindItem(checker));
    ASSERT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result).starts_with("计算中 "); }))
        << "no progress, 标签2 shows \"" << checker.Text(UnitId::Result) << "\"";
    EXPECT_EQ(checker.Text(UnitId::Compute), "取  消");
    checker.Click(UnitId::Compute);

    EXPECT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == before; }));
    EXPECT_EQ(checker.Text(UnitId::Compute), "计  算");
    EXPECT_EQ(checker.FindDialog(), nullptr);
    EXPECT_EQ(checker.Text(UnitId::PathBox), path);
}

}  // namespace
