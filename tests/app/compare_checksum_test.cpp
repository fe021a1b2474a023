#include "app/compare_checksum.h"
#include "app/copy_checksum.h"
#include "core/crc32.h"
#include "runtime/events.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/units_double.h"
#include "tests/support/compare_boxes.h"

namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr char kPath[] = "Z:\\数据\\digits.bin";
constexpr char kDigits[] = "313233343536373839";  // "123456789"

const std::string kNoChecksumBox =
    "剪贴板中没有校验码。\r\n请先复制要比较的校验码（1 到 8 位十六进制数字）。";

class ThreadedCompareTest : public ThreadedCheckerTest {
  protected:
    static void ComputeHex(const std::string& hex) {
        Type(hex);
        ComputeClicked();
        runtime.changes.clear();
    }

    // The file holds content followed by zeros up to length; it is chosen and computed.
    static void ComputeFile(std::string_view content, std::int64_t length = 0) {
        runtime.disk[kPath] = FileWith(content);
        runtime.disk[kPath].length = std::max<std::int64_t>(length, std::ssize(content));
        Choose(kPath);
        ComputeClicked();
        runtime.changes.clear();
        runtime.openings = 0;
    }

    // The user copies text elsewhere and then chooses the menu's second item.
    static void CompareWith(const std::string& clipboard) {
        runtime.clipboard = clipboard;
        runtime.menuChoice = 2;
        ChecksumMenuRequested();
    }
};

struct CompareCase {
    const char* name;
    const char* hex;
    const char* clipboard;
    std::string box;
    int icon;
};

void PrintTo(const CompareCase& compare, std::ostream* out) {
    *out << compare.name;
}

class ThreadedCompareHexTest : public ThreadedCompareTest,
                               public ::testing::WithParamInterface<CompareCase> {};

// Hex data is remembered: every answer comes without asking the user for anything again, and
// the window stays as it was.
TEST_P(ThreadedCompareHexTest, AnswersInABox) {
    ComputeHex(GetParam().hex);
    const std::string shown = UnitText(标签2, kLabelCaption);

    CompareWith(GetParam().clipboard);

    EXPECT_EQ(runtime.boxes, (std::vector<ShownBox>{{GetParam().box, GetParam().icon}}));
    EXPECT_TRUE(runtime.changes.empty());
    EXPECT_EQ(UnitText(标签2, kLabelCaption), shown);
}

INSTANTIATE_TEST_SUITE_P(
    , ThreadedCompareHexTest,
    ::testing::Values(
        CompareCase{"Equal", kDigits, "376E6E7", "校验码一致：376E6E7", kIconInformation},
        CompareCase{"EqualWithBlanksPrefixAndLowerCase", kDigits, " \t0x0376e6e7\r\n",
                    "校验码一致：376E6E7", kIconInformation},
        CompareCase{"EqualInBytePairs", kDigits, "03 76 E6 E7", "校验码一致：376E6E7",
                    kIconInformation},
        CompareCase{
            "BytesReversed", kDigits, "E7E67603",
            DifferBox("376E6E7", "E7E67603", "计算结果的字节逆序（按小端顺序存放的校验码）"),
            kIconExclamation},
        CompareCase{"Bzip2", kDigits, "fc891918",
                    DifferBox("376E6E7", "FC891918", "CRC-32/BZIP2（计算结果按位取反）"),
                    kIconExclamation},
        CompareCase{
            "IsoHdlc", kDigits, "CBF43926",
            DifferBox("376E6E7", "CBF43926", "CRC-32/ISO-HDLC（zlib、ZIP、以太网使用的 CRC-32）"),
            kIconExclamation},
        CompareCase{"Jamcrc", kDigits, "340BC6D9",
                    DifferBox("376E6E7", "340BC6D9", "CRC-32/JAMCRC"), kIconExclamation},
        CompareCase{"Stm32PadFF", kDigits, "D9020D98",
                    DifferBox("376E6E7", "D9020D98", kStm32 + "（末尾不足 4 字节补 FF）"),
                    kIconExclamation},
        CompareCase{"Stm32Pad00", kDigits, "AFF19057",
                    DifferBox("376E6E7", "AFF19057", kStm32 + "（末尾不足 4 字节补 00）"),
                    kIconExclamation},
        CompareCase{"Stm32Aligned", "3132333435363738", "FEFC54F9",
                    DifferBox("49E3C2FB", "FEFC54F9", kStm32), kIconExclamation},
        CompareCase{"Unrelated", kDigits, "0x00000001", DifferBox("376E6E7", "1"),
                    kIconExclamation},
        CompareCase{"Empty", kDigits, "", kNoChecksumBox, kIconExclamation},
        CompareCase{"OnlyBlanks", kDigits, " \r\n ", kNoChecksumBox, kIconExclamation},
        CompareCase{"NineDigits", kDigits, "0376E6E70", kNoChecksumBox, kIconExclamation},
        CompareCase{"AWord", kDigits, "checksum", kNoChecksumBox, kIconExclamation},
        CompareCase{"TwoValues", kDigits, "376E6E7\r\n376E6E7", kNoChecksumBox, kIconExclamation}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThreadedCompareTest, TheMenuOffersTheComparisonOnlyWithAChecksum) {
    runtime.clipboard = "376E6E7";
    runtime.menuChoice = 2;
    ChecksumMenuRequested();
    CompareWithClipboard();

    ComputeHex(kDigits);
    ChecksumMenuRequested();

    EXPECT_EQ(runtime.menus,
              (std::vector<ShownMenu>{{{"复制校验码", "与剪贴板中的校验码比较"}, {false, false}},
                                      {{"复制校验码", "与剪贴板中的校验码比较"}, {true, true}}}));
    EXPECT_EQ(runtime.boxes, (std::vector<ShownBox>{{"校验码一致：376E6E7", kIconInformation}}));
    EXPECT_EQ(runtime.clipboard, "376E6E7");
}

TEST_F(ThreadedCompareTest, AClipboardThatCannotBeHadIsReported) {
    ComputeHex(kDigits);
    runtime.clipboardBusy = true;

    CompareWithClipboard();

    EXPECT_EQ(runtime.boxes,
              (std::vector<ShownBox>{
                  {"剪贴板正被其他程序使用，没有比较校验码，请稍后再试！", kIconExclamation}}));
}

// The comparison is with the last result, not with what was typed or chosen since.
TEST_F(ThreadedCompareTest, ComparesWithTheDataOfTheShownChecksum) {
    ComputeHex("3132333435363738");
    ComputeHex(kDigits);
    Type("3132333435363738");

    CompareWith("CBF43926");

    ASSERT_EQ(runtime.boxes.size(), 1u);
    EXPECT_EQ(
        runtime.boxes[0].text,
        DifferBox("376E6E7", "CBF43926", "CRC-32/ISO-HDLC（zlib、ZIP、以太网使用的 CRC-32）"));
}

// Values that follow from the checksum need no reading; the others read the file again, which
// is closed afterwards, as it was before.
TEST_F(ThreadedCompareTest, AFileIsReadAgainOnlyWhenTheChecksumDoesNotTell) {
    ComputeFile("123456789");

    CompareWith("E7E67603");
    EXPECT_EQ(runtime.openings, 0);
    CompareWith("340BC6D9");
    EXPECT_EQ(runtime.openings, 1);

    EXPECT_EQ(runtime.boxes,
              (std::vector<ShownBox>{
                  {DifferBox("376E6E7", "E7E67603", "计算结果的字节逆序（按小端顺序存放的校验码）"),
                   kIconExclamation},
                  {DifferBox("376E6E7", "340BC6D9", "CRC-32/JAMCRC"), kIconExclamation}}));
    EXPECT_TRUE(runtime.openFiles.empty());
    EXPECT_EQ(UnitText(标签2, kLabelCaption), "376E6E7");
    EXPECT_EQ(UnitText(编辑框1, kEditText), "");
}

TEST_F(ThreadedCompareTest, AFileChangedSinceTheComputationIsReported) {
    ComputeFile("123456789");
    runtime.disk[kPath] = FileWith("123456780");

    CompareWith("CBF43926");

    EXPECT_EQ(
        runtime.boxes,
        (std::vector<ShownBox>{{"数据文件在计算之后已被修改，请重新计算：\r\nZ:\\数据\\digits.bin",
                                kIconExclamation}}));
    EXPECT_TRUE(runtime.openFiles.empty());
}

TEST_F(ThreadedCompareTest, AFileThatCannotBeOpenedOrReadIsReported) {
    ComputeFile("123456789");
    runtime.disk[kPath].openFailure = "拒绝访问。";
    CompareWith("CBF43926");
    runtime.disk[kPath] = FileWith("123456789");
    runtime.disk[kPath].readFailure = "设备未就绪。";
    CompareWith("CBF43926");

    EXPECT_EQ(runtime.boxes,
              (std::vector<ShownBox>{
                  {"无法打开数据文件：\r\nZ:\\数据\\digits.bin\r\n原因：拒绝访问。", kIconStop},
                  {"读取数据文件出错，没有计算校验码。\r\n原因：设备未就绪。", kIconStop}}));
    EXPECT_TRUE(runtime.openFiles.empty());
}

// Reading a large file again looks like a computation: progress in 标签2 and 按钮3 cancels.
// Cancelled, it answers nothing; either way 标签2 shows the checksum again afterwards.
TEST_F(ThreadedCompareTest, ALongReadingShowsProgressAndCanBeCancelled) {
    ComputeFile("123456789", 8 * kMiB);
    const std::string checksum = UnitText(标签2, kLabelCaption);
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        runtime.disk[kPath].blockPosition = 4 * kMiB;
        std::string progress;
        int servedWhileBlocked = 0;
        runtime.whileServing = [&] {
            if (ReadIsBlocked() && ++servedWhileBlocked == 3) {
                progress = UnitText(标签2, kLabelCaption);
                if (cancel) {
                    RaiseUnitEvent(按钮3, kClickedEvent);
                }
                ReleaseBlockedRead();
            }
            return true;
        };
        runtime.boxes.clear();

        CompareWith("1");

        EXPECT_EQ(progress, "计算中 50%");
        EXPECT_EQ(runtime.boxes.size(), cancel ? 0u : 1u);
        EXPECT_EQ(UnitText(标签2, kLabelCaption), checksum);
        EXPECT_EQ(UnitText(按钮3, kButtonCaption), "计  算");
        EXPECT_EQ(UnitNumber(编辑框2, kDisabled), 0);
        EXPECT_TRUE(runtime.openFiles.empty());
        ResetBlockedRead();
    }
}

}  // namespace
