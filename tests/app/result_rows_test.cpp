#include "app/result_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/result_export.h"
#include "app/results_texts.h"
#include "formats/checksum_line.h"

namespace {

std::vector<ResultRow> SomeRows() {
    return {
        {.name = "b.bin", .size = 30, .crc = 0x30, .status = RowStatus::kOk},
        {.name = "A\\z.bin", .size = 10, .crc = 0x10, .status = RowStatus::kComputed},
        {.name = "a.bin", .size = 20, .crc = 0x20, .status = RowStatus::kFailed},
        {.name = "c.bin", .status = RowStatus::kUnreadable, .detail = "拒绝访问。"},
        {.name = "a\\b, \"q\".bin", .size = 5, .crc = 0xABC, .status = RowStatus::kNotInList},
        {.name = "d.bin", .status = RowStatus::kMissing},
    };
}

std::vector<std::string> Names(const std::vector<ResultRow>& rows) {
    std::vector<std::string> names;
    for (const ResultRow& row : rows) {
        names.push_back(row.name);
    }
    return names;
}

TEST(SortRows, SortsByEveryColumnBothWays) {
    struct Case {
        ResultColumn column;
        bool ascending;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        // Folders' files before names that only start alike, case aside.
        {ResultColumn::kName,
         true,
         {"a\\b, \"q\".bin", "A\\z.bin", "a.bin", "b.bin", "c.bin", "d.bin"}},
        {ResultColumn::kSize,
         false,
         {"b.bin", "a.bin", "A\\z.bin", "a\\b, \"q\".bin", "d.bin", "c.bin"}},
        {ResultColumn::kChecksum,
         true,
         {"A\\z.bin", "a.bin", "b.bin", "a\\b, \"q\".bin", "c.bin", "d.bin"}},
        // Failures first, as a finished run shows them.
        {ResultColumn::kStatus,
         true,
         {"a.bin", "c.bin", "d.bin", "a\\b, \"q\".bin", "b.bin", "A\\z.bin"}},
        {ResultColumn::kStatus,
         false,
         {"A\\z.bin", "b.bin", "a\\b, \"q\".bin", "d.bin", "c.bin", "a.bin"}},
    };
    for (const Case& c : cases) {
        std::vector<ResultRow> rows = SomeRows();
        SortRows(rows, c.column, c.ascending);
        EXPECT_EQ(Names(rows), c.names) << static_cast<int>(c.column) << " " << c.ascending;
    }
}

TEST(ResultsStatusLine, CountsWhatWentWrongOnlyWhenItDid) {
    std::vector<ResultRow> rows = SomeRows();
    rows.push_back({.name = "e.bin", .hiddenOrSystem = true});

    EXPECT_EQ(ResultsStatusLine(CountRows(rows), 3.5 * 1024 * 1024),
              "已完成 6 / 7 个文件，65 B，3.5 MB/s，无法读取 1，FAILED 1，缺少文件 1，"
              "不在列表中 1，隐藏或系统文件 1");
    EXPECT_EQ(ResultsStatusLine(CountRows(rows), 0, 2),
              "已完成 6 / 7 个文件，65 B，0 B/s，无法读取 1，FAILED 1，缺少文件 1，"
              "不在列表中 1，格式不正确的行 2，隐藏或系统文件 1");
    EXPECT_EQ(ResultsStatusLine(CountRows(std::vector<ResultRow>(1)), 0),
              "已完成 0 / 1 个文件，0 B，0 B/s");
}

TEST(ListText, WritesTheComputedRowsAsListLinesThatReadBack) {
    const std::vector<ResultRow> rows = SomeRows();
    EXPECT_EQ(ListText(rows, false, "发布\\"),
              "30  发布\\b.bin\r\n10  发布\\A\\z.bin\r\n20  发布\\a.bin\r\n"
              "ABC  发布\\a\\b, \"q\".bin\r\n");
    const std::string tagged = ListText(std::span(rows).first(1), true);
    EXPECT_EQ(tagged, "CRC-32/MPEG-2 (b.bin) = 30\r\n");
    const std::optional<ChecksumLine> read =
        ParseChecksumLine(std::string_view(tagged).substr(0, tagged.size() - 2));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->crc, 0x30u);
    EXPECT_EQ(read->name, "b.bin");
}

TEST(ListPlaceOf, IsBesideTheFolderWithNamesUnderIt) {
    EXPECT_EQ(ListPlaceOf("C:\\发布\\v2").path, "C:\\发布\\v2.crc32mpeg2");
    EXPECT_EQ(ListPlaceOf("C:\\发布\\v2").namePrefix, "v2\\");
    EXPECT_EQ(ListPlaceOf("C:\\v2").path, "C:\\v2.crc32mpeg2");
    EXPECT_EQ(ListPlaceOf("D:\\").path, "D:\\checksums.crc32mpeg2");
    EXPECT_EQ(ListPlaceOf("D:\\").namePrefix, "");
}

TEST(CsvText, QuotesWhatWouldBreakAFieldAndGivesEveryStatus) {
    std::vector<ResultRow> rows = SomeRows();
    rows.push_back({.name = "链",
                    .status = RowStatus::kSkipped,
                    .detail = std::string(SkippedLinkReason(false))});
    rows.push_back({.name = "e.bin", .status = RowStatus::kStopped});
    rows.push_back({.name = "固件.hex",
                    .size = 52,
                    .crc = 0xAD8F5FDE,
                    .status = RowStatus::kComputed,
                    .kind = "Intel HEX image 0x08000000:0x08000023, fill FF"});
    EXPECT_EQ(CsvText(rows),
              "\xEF\xBB\xBF名称,大小,CRC-32/MPEG-2,状态,类型\r\n"
              "b.bin,30,30,OK,\r\n"
              "A\\z.bin,10,10,已计算,\r\n"
              "a.bin,20,20,FAILED,\r\n"
              "c.bin,,,无法读取：拒绝访问。,\r\n"
              "\"a\\b, \"\"q\"\".bin\",5,ABC,不在列表中,\r\n"
              "d.bin,,,缺少文件,\r\n"
              "链,,,已跳过：指向文件夹的符号链接，未进入,\r\n"
              "e.bin,,,已停止,\r\n"
              "固件.hex,52,AD8F5FDE,已计算,\"Intel HEX image 0x08000000:0x08000023, fill FF\"\r\n");
}

}  // namespace
