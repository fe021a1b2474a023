#include "core/hex_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/crc32.h"
#include "tests/support/runtime_error_double.h"

namespace {

class HexDecoderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hexBytes.Allocate(kHexCapacity);
        crcTable.Allocate(256);
    }
    void TearDown() override {
        hexBytes.Release();
        crcTable.Release();
    }

    static std::vector<std::uint8_t> Decoded(std::int32_t count) {
        return {hexBytes.Elements(), hexBytes.Elements() + count};
    }
};

TEST(HexDigitValue, AcceptsOnlyDigitsAndUpperCaseLetters) {
    const std::string accepted = "0123456789ABCDEF";
    for (int value = 0; value < 16; ++value) {
        EXPECT_EQ(HexDigitValue(accepted.substr(value, 1)), value);
    }
    for (const char* rejected : {"a", "f", "G", " ", "\r", "\n", "", "00", "\xB0", "\xA1"}) {
        EXPECT_EQ(HexDigitValue(rejected), -1) << rejected;
    }
}

TEST_F(HexDecoderTest, ValidTextsDecodeToTheirBytes) {
    struct Case {
        std::string text;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"313233343536373839", {'1', '2', '3', '4', '5', '6', '7', '8', '9'}},
        {"ABC", {0x0A, 0xBC}},
        {"0", {0x00}},
        {"F", {0x0F}},
        {"00FF10", {0x00, 0xFF, 0x10}},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        const std::int32_t count = DecodeHexText(text);
        ASSERT_EQ(count, static_cast<std::int32_t>(c.bytes.size())) << c.text;
        EXPECT_EQ(Decoded(count), c.bytes) << c.text;
    }
}

TEST_F(HexDecoderTest, AnyRejectedCharacterGivesMinusOne) {
    // A Chinese character is three UTF-8 bytes; each is looked at on its own and rejected.
    for (const char* text : {"ab", "31 32", "3G", "31\r\n32", "校验", "FF ", " FF", "FFFFFFFFf"}) {
        std::string copy = text;
        EXPECT_EQ(DecodeHexText(copy), -1) << text;
    }
}

// Read as 01 12 2G 33: the pairs before the rejected one are decoded, the rest of the text's
// positions stay cleared, and those beyond it keep an older decoding's bytes.
TEST_F(HexDecoderTest, ARejectedPairKeepsTheBytesBeforeIt) {
    std::string longer = "9999999999";
    DecodeHexText(longer);
    std::string text = "1122G33";
    ASSERT_EQ(DecodeHexText(text), -1);
    EXPECT_EQ(Decoded(5), (std::vector<std::uint8_t>{0x01, 0x12, 0x00, 0x00, 0x99}));
}

TEST_F(HexDecoderTest, DecodedDigitsGiveTheirChecksum) {
    std::string text = "313233343536373839";
    const std::int32_t count = DecodeHexText(text);
    const std::span<const std::uint8_t> bytes(hexBytes.Elements(), kHexCapacity);
    EXPECT_EQ(FormatChecksum(CrcOverBytes(bytes, count)), "376E6E7");
}

TEST_F(HexDecoderTest, FullCapacityDecodesAndOneMoreDigitRunsPastTheArray) {
    std::string full(kMaxHexDigits, 'E');
    EXPECT_EQ(DecodeHexText(full), kHexCapacity);
    EXPECT_EQ(hexBytes[kHexCapacity], 0xEE);

    std::string tooLong(kMaxHexDigits + 1, 'E');
    try {
        DecodeHexText(tooLong);
        FAIL() << "no runtime error";
    } catch (const RuntimeErrorRaised& error) {
        EXPECT_EQ(error.code, 1);
    }
}

TEST_F(HexDecoderTest, AShorterTextLeavesTheLaterBytesOfALongerOne) {
    std::string longer = "11223344";
    DecodeHexText(longer);
    std::string shorter = "AA";
    ASSERT_EQ(DecodeHexText(shorter), 1);
    EXPECT_EQ(Decoded(4), (std::vector<std::uint8_t>{0xAA, 0x22, 0x33, 0x44}));
}

}  // namespace
