#include "core/crc32.h"
#include "core/hex_decoder.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/units_double.h"
#include "tests/support/crc_after_zeros.h"

namespace {

struct HexCase {
    const char* name;
    std::string typed;
    std::string checksum;
};

class HexChecksumTest : public CheckerTest, public ::testing::WithParamInterface<HexCase> {};

TEST_P(HexChecksumTest, ShowsTheChecksumAndResetsTheWindowInOrder) {
    Type(GetParam().typed);

    ComputeClicked();

    EXPECT_TRUE(runtime.boxes.empty());
    EXPECT_EQ(runtime.changes, (std::vector<std::string>{
                                   "标签2=" + GetParam().checksum,
                                   "编辑框2=",
                                   "编辑框1=",
                                   kInstructionsChange,
                               }));
}

INSTANTIATE_TEST_SUITE_P(Texts, HexChecksumTest,
                         ::testing::Values(HexCase{"AsciiDigits", "313233343536373839", "376E6E7"},
                                           HexCase{"OneZeroByte", "00", "4E08BFB4"},
                                           HexCase{"OneFFByte", "FF", "FFFFFF00"},
                                           HexCase{"TwoBytes", "0102", "DB2C9ECF"},
                                           HexCase{"OddLengthReadsALeadingZero", "102", "DB2C9ECF"},
                                           HexCase{"AllByteValues",
                                                   [] {
                                                       std::string digits;
                                                       for (int value = 0; value < 256; ++value) {
                                                           digits += "0123456789ABCDEF"[value / 16];
                                                           digits += "0123456789ABCDEF"[value % 16];
                                                       }
                                                       return digits;
                                                   }(),
                                                   "494A116A"},
                                           HexCase{"LongestText", std::string(kMaxHexDigits, '0'),
                                                   FormatChecksum(CrcAfterZeros(kCrcStart,
                                                                                kHexCapacity))}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UserErrorCase {
    const char* name;
    std::string typed;
    ShownBox box;
};

class UserErrorTest : public CheckerTest, public ::testing::WithParamInterface<UserErrorCase> {};

// The message box returns leave everything as it was: the text typed, the last result and the
// decoded bytes, so the user can correct the text.
TEST_P(UserErrorTest, ShowsTheMessageAndChangesNothing) {
    Type("313233343536373839");
    ComputeClicked();
    runtime.changes.clear();
    hexBytes[1] = 0x5A;
    Type(GetParam().typed);

    ComputeClicked();

    EXPECT_EQ(runtime.boxes, std::vector<ShownBox>{GetParam().box});
    EXPECT_TRUE(runtime.changes.empty());
    EXPECT_EQ(UnitText(编辑框2, kEditText), GetParam().typed);
    EXPECT_EQ(UnitText(标签2, kLabelCaption), "376E6E7");
    EXPECT_EQ(openFileNumber, 0u);
    if (GetParam().typed.size() > kMaxHexDigits) {
        EXPECT_EQ(hexBytes[1], 0x5A) << "decoded although longer than hexBytes";
    }
}

const ShownBox kNoInput{" 请选择数据文件或者输入十六进制数据", kIconExclamation};
const ShownBox kInvalid{"数据中有不属于十六进制范围内的字符，请核对后重新输入！", kIconStop};

INSTANTIATE_TEST_SUITE_P(
    Texts, UserErrorTest,
    ::testing::Values(UserErrorCase{"Empty", "", kNoInput},
                      UserErrorCase{"Blank", "31 32", kInvalid},
                      UserErrorCase{"LowerCase", "3a", kInvalid},
                      UserErrorCase{"LineBreak", "3132\r\n33", kInvalid},
                      UserErrorCase{"DoubleByteCharacter", "31数", kInvalid},
                      UserErrorCase{"OneDigitTooMany",
                                    std::string(kMaxHexDigits + 1, '0'),
                                    {"十六进制数据太长：最多 131070 个字符，现在有 131071 个。",
                                     kIconExclamation}},
                      UserErrorCase{"TooLongAndInvalid",
                                    std::string(200000, 'G'),
                                    {"十六进制数据太长：最多 131070 个字符，现在有 200000 个。",
                                     kIconExclamation}},
                      // Characters count, not their UTF-8 bytes: within the limit a Chinese
                      // character is invalid even where its bytes would not fit hexBytes.
                      UserErrorCase{"LongestTextEndingInAChineseCharacter",
                                    std::string(kMaxHexDigits - 1, '0') + "数", kInvalid},
                      UserErrorCase{"OneChineseCharacterTooMany",
                                    std::string(kMaxHexDigits, '0') + "数",
                                    {"十六进制数据太长：最多 131070 个字符，现在有 131071 个。",
                                     kIconExclamation}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CheckerTest, AChosenFileIsComputedInsteadOfTheTextAndThenClosed) {
    runtime.disk["Z:\\a.bin"] = FileWith("123456789");
    Choose("Z:\\a.bin");
    Type("00");

    ComputeClicked();

    EXPECT_EQ(runtime.changes, (std::vector<std::string>{
                                   "标签2=376E6E7",
                                   "编辑框2=",
                                   "close",
                                   "编辑框1=",
                                   kInstructionsChange,
                               }));
    EXPECT_EQ(openFileNumber, 0u);
    EXPECT_TRUE(runtime.openFiles.empty());

    ComputeClicked();
    EXPECT_EQ(runtime.boxes, std::vector<ShownBox>{kNoInput}) << "the file was closed";
}

TEST_F(CheckerTest, AnEmptyFileGivesTheStartValue) {
    runtime.disk["Z:\\empty.bin"] = FileWith("");
    Choose("Z:\\empty.bin");

    ComputeClicked();

    EXPECT_EQ(UnitText(标签2, kLabelCaption), "FFFFFFFF");
}

}  // namespace
