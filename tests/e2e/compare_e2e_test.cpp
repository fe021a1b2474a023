// The checksum that the real Checker shows, compared with a value that another program copied,
// through the second item of 标签2's menu; the answer is read from the box it shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/e2e/checker_process.h"
#include "tests/e2e/checksum_menu.h"
#include "tests/support/compare_boxes.h"
#include "tests/win32/support/temp_folder.h"

namespace {

void Compute(const CheckerProcess& checker, const std::string& hex, const std::string& checksum) {
    checker.SetText(UnitId::HexBox, hex);
    checker.Click(UnitId::Compute);
    ASSERT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == checksum; }));
}

// Copies the text, compares, and answers the box; its message, or "" when none showed.
std::string CompareWith(const CheckerProcess& checker, const std::string& clipboard) {
    EXPECT_TRUE(CopyToClipboard(clipboard));
    const std::optional<std::string> message = BoxOfMenuItem(checker, 2, 2);
    if (!message) {
        ADD_FAILURE() << "no box; 标签2 shows \"" << checker.Text(UnitId::Result)
                      << "\", the window is "
                      << (GetForegroundWindow() == checker.window() ? "" : "not ") << "in front";
        return "";
    }
    return *message;
}

struct HexCompare {
    const char* hex;
    const char* checksum;
    const char* clipboard;
    std::string box;
};

// One program for all rows: each start under Wine costs seconds.
TEST(CompareTest, HexDataWithEachKindOfValue) {
    const HexCompare rows[] = {
        {"313233343536373839", "376E6E7", "376E6E7\r\n", "校验码一致：376E6E7"},
        {"313233343536373839", "376E6E7", "E7E67603",
         DifferBox("376E6E7", "E7E67603", "计算结果的字节逆序（按小端顺序存放的校验码）")},
        {"313233343536373839", "376E6E7", "FC891918",
         DifferBox("376E6E7", "FC891918", "CRC-32/BZIP2（计算结果按位取反）")},
        {"313233343536373839", "376E6E7", "0xCBF43926",
         DifferBox("376E6E7", "CBF43926", "CRC-32/ISO-HDLC（zlib、ZIP、以太网使用的 CRC-32）")},
        {"313233343536373839", "376E6E7", "34 0B C6 D9",
         DifferBox("376E6E7", "340BC6D9", "CRC-32/JAMCRC")},
        {"313233343536373839", "376E6E7", "d9020d98",
         DifferBox("376E6E7", "D9020D98", kStm32 + "（末尾不足 4 字节补 FF）")},
        {"313233343536373839", "376E6E7", "AFF19057",
         DifferBox("376E6E7", "AFF19057", kStm32 + "（末尾不足 4 字节补 00）")},
        {"313233343536373839", "376E6E7", "12345678", DifferBox("376E6E7", "12345678")},
        {"313233343536373839", "376E6E7", "校验码",
         "剪贴板中没有校验码。\r\n请先复制要比较的校验码（1 到 8 位十六进制数字）。"},
        {"3132333435363738", "49E3C2FB", "FEFC54F9", DifferBox("49E3C2FB", "FEFC54F9", kStm32)},
    };
    CheckerProcess checker;
    ASSERT_TRUE(checker.WaitUntilReady());
    std::string computed;
    for (const HexCompare& row : rows) {
        SCOPED_TRACE(row.clipboard);
        if (row.hex != computed) {
            Compute(checker, row.hex, row.checksum);
            computed = row.hex;
        }
        EXPECT_EQ(CompareWith(checker, row.clipboard), row.box);
    }
}

// A value that the checksum does not tell needs the file again, which is read and closed, and
// found changed once it has been.
TEST(CompareTest, AFileIsReadAgainAndFoundChanged) {
    const TempFolder folder;
    const std::string path = folder.Write("数据.bin", "123456789");
    CheckerProcess checker("\"" + path + "\"");
    ASSERT_TRUE(checker.WaitUntilReady());
    checker.Click(UnitId::Compute);
    ASSERT_TRUE(WaitUntil([&] { return checker.Text(UnitId::Result) == "376E6E7"; }));

    EXPECT_EQ(
        CompareWith(checker, "CBF43926"),
        DifferBox("376E6E7", "CBF43926", "CRC-32/ISO-HDLC（zlib、ZIP、以太网使用的 CRC-32）"));
    EXPECT_EQ(checker.Text(UnitId::Result), "376E6E7");

    folder.Write("数据.bin", "123456780");
    EXPECT_EQ(CompareWith(checker, "CBF43926"),
              "数据文件在计算之后已被修改，请重新计算：\r\n" + path);
}

}  // namespace
