#include "app/list_rows.h"

#include <string>
#include <string_view>
#include <vector>

#include "app/folder_walk.h"
#include "app/handed_files.h"
#include "app/result_checksum.h"
#include "app/result_rows.h"
#include "app/results_texts.h"
#include "app/results_window.h"
#include "core/crc32.h"
#include "core/crc_engine.h"
#include "runtime/file_work.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/row_statuses.h"
#include "tests/app/units_double.h"
#include "tests/support/file_kind_samples.h"

namespace {

// CRC-32/MPEG-2 of "123456789", its bytes reversed, and its BZIP2 form.
constexpr std::uint32_t kCheck = 0x0376E6E7;

// Every row computed as the window's run does, on the long work's worker, then named with its
// status.
std::vector<std::string> Verified(std::vector<ResultRow>& rows) {
    RunWork(
        "停止",
        [&rows] {
            RowComputer computer;
            for (ResultRow& row : rows) {
                if (row.status == RowStatus::kWaiting) {
                    computer.Compute(row);
                }
            }
        },
        [] { return true; });
    return RowStatuses(rows);
}

class ListRowsTest : public CheckerTest {
  protected:
    void SetUp() override {
        CheckerTest::SetUp();
        runtime.folders = {"Z:\\发布", "Z:\\发布\\子", "Z:\\发布\\联接"};
        for (const char* file : {"Z:\\发布\\好.bin", "Z:\\发布\\子\\坏.bin", "Z:\\发布\\Case.BIN",
                                 "Z:\\发布\\逆序.bin", "Z:\\发布\\多余.bin", "Z:\\发布\\锁.bin"}) {
            runtime.disk[file] = FileWith("123456789");
        }
        runtime.disk["Z:\\发布\\锁.bin"].openFailure = "另一个程序正在使用此文件，进程无法访问。";
        runtime.folderLinks = {{"Z:\\发布\\别处", EntryKind::kJunction}};
    }

    static void WriteList(std::string_view text) {
        runtime.disk["Z:\\发布\\发布.crc32mpeg2"] = FileWith(text);
    }
};

TEST_F(ListRowsTest, EveryListedFileIsVerifiedAndEveryOtherFileShown) {
    WriteList(
        "\xEF\xBB\xBF"
        "376E6E7  好.bin\r\n"
        "CRC-32/MPEG-2 (子/坏.bin) = 12345678\r\n"
        "0376e6e7 *case.bin\r\n"
        "E7E67603  逆序.bin\r\n"
        "not a checksum line\r\n"
        "376E6E7  没有.bin\r\n"
        "376E6E7  锁.bin\r\n"
        "376E6E7  别处\\在吗.bin\r\n");

    ListRows list = RowsOfList("Z:\\发布\\发布.crc32mpeg2");

    EXPECT_EQ(list.failureReason, "");
    EXPECT_EQ(list.malformed, 1);
    EXPECT_EQ(
        Verified(list.rows),
        (std::vector<std::string>{
            "好.bin OK",
            "子\\坏.bin FAILED",
            "case.bin OK",
            "逆序.bin FAILED：列表中的值是同一数据的计算结果的字节逆序（按小端顺序存放的校验码）",
            "没有.bin 缺少文件",
            "锁.bin 无法读取：另一个程序正在使用此文件，进程无法访问。",
            // Under a junction the walk did not enter: it may be there, so it is tried.
            "别处\\在吗.bin 无法读取：no such file",
            "别处 已跳过：目录联接，未进入",
            "多余.bin 不在列表中",
        }));
    const ResultCounts counts = CountRows(list.rows);
    EXPECT_EQ(counts.failed, 2);
    EXPECT_EQ(counts.missing, 1);
    EXPECT_EQ(counts.notInList, 1);
    EXPECT_EQ(counts.unreadable, 2);
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(list.rows[0].crc, kCheck);
}

// Lines that are no checksum line are not passed over in silence: the status line counts them
// and stands out, as it does for a failure.
TEST_F(ListRowsTest, TheStatusLineCountsTheMalformedLinesOfAVerifiedList) {
    struct Case {
        std::string_view list;
        std::string_view counted;
        std::int32_t colour;
    };
    const Case cases[] = {
        {"376E6E7  好.bin\r\n", "", 0},
        {"376E6E7  好.bin\r\nnot a checksum line\r\n376E6E7\r\n", "，格式不正确的行 2", 0xC0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        runtime.disk.erase("Z:\\发布\\锁.bin");
        WriteList(c.list);

        ChooseHandedFiles(std::vector<std::string>{"Z:\\发布\\发布.crc32mpeg2"});

        const std::string statusLine = UnitText(标签4, kLabelCaption);
        EXPECT_TRUE(statusLine.ends_with("不在列表中 4" + std::string(c.counted) + "，已跳过 1"))
            << statusLine;
        EXPECT_EQ(UnitNumber(标签4, kLabelTextColour), c.colour);
    }
}

TEST_F(ListRowsTest, AListThatCannotBeReadSaysWhy) {
    WriteList("376E6E7  好.bin\n");
    runtime.disk["Z:\\发布\\发布.crc32mpeg2"].readFailure = "设备未就绪。";

    const ListRows list = RowsOfList("Z:\\发布\\发布.crc32mpeg2");

    EXPECT_EQ(list.failureReason, "设备未就绪。");
    EXPECT_EQ(RowsOfList("Z:\\发布\\无.crc32mpeg2").failureReason, "no such file");
}

TEST_F(ListRowsTest, AFileThatIsMoreThanBytesSaysWhatItIsAndABadSectionFailsIt) {
    runtime.folders = {"Z:\\固件"};
    runtime.disk["Z:\\固件\\fw.bin"] = FileWith(kIntelHexSample);
    runtime.disk["Z:\\固件\\good.ts"] = FileWith(SampleStream(3, -1));
    runtime.disk["Z:\\固件\\bad.ts"] = FileWith(SampleStream(186, 100));

    std::vector<ResultRow> rows = RowsOfHandedItems(std::vector<std::string>{"Z:\\固件"});
    const std::vector<std::string> statuses = Verified(rows);

    EXPECT_EQ(statuses,
              (std::vector<std::string>{"bad.ts FAILED", "fw.bin 已计算", "good.ts 已计算"}));
    EXPECT_EQ(rows[0].kind, "188-byte packets, 372 sections, 1 bad CRC on PID 0x1000");
    EXPECT_NE(rows[1].kind.find(FormatChecksum(kSampleImageCrc)), std::string::npos)
        << rows[1].kind;
    EXPECT_EQ(rows[2].kind, "188-byte packets, 6 sections, no bad CRC");
    ASSERT_TRUE(rows[1].crc);
    const std::string_view text = kIntelHexSample;
    EXPECT_EQ(
        *rows[1].crc,
        MsbCrcUpdate(kCrcStart, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
        << "the file's own checksum stays";
}

TEST(IsChecksumList, GoesByTheProgramsOwnExtension) {
    EXPECT_TRUE(IsChecksumList("C:\\a\\固件.crc32mpeg2"));
    EXPECT_TRUE(IsChecksumList("C:\\a\\B.CRC32MPEG2"));
    EXPECT_FALSE(IsChecksumList("C:\\a\\b.sfv"));
    EXPECT_FALSE(IsChecksumList("C:\\a\\b.crc32mpeg2.bin"));
    EXPECT_FALSE(IsChecksumList(".crc32mpeg2"));
}

}  // namespace
