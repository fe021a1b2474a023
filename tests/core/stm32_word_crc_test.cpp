#include "core/stm32_word_crc.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "core/crc_engine.h"

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

struct Stm32Vector {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::optional<std::uint8_t> pad;
    std::optional<std::uint32_t> expected;
};

TEST(Stm32WordCrcTest, KnownVectors) {
    const Stm32Vector vectors[] = {
        {"two whole words", Bytes("12345678"), std::nullopt, 0xFEFC54F9},
        {"whole words ignore the pad", Bytes("12345678"), 0x00, 0xFEFC54F9},
        {"tail padded with FF", Bytes("123456789"), 0xFF, 0xD9020D98},
        {"tail padded with 00", Bytes("123456789"), 0x00, 0xAFF19057},
        {"tail without a pad", Bytes("123456789"), std::nullopt, std::nullopt},
        {"no bytes", {}, std::nullopt, kCrcStart},
        {"one word is its bytes reversed",
         {0x04, 0x03, 0x02, 0x01},
         std::nullopt,
         MsbCrcUpdateTable(kCrcStart, std::vector<std::uint8_t>{1, 2, 3, 4})},
    };
    for (const Stm32Vector& v : vectors) {
        SCOPED_TRACE(v.name);
        Stm32WordCrc crc;
        crc.Update(v.bytes);
        EXPECT_EQ(crc.Length(), v.bytes.size());
        EXPECT_EQ(crc.Value(v.pad), v.expected);
    }
}

// Words that straddle Update calls, and more words than the internal buffer holds.
TEST(Stm32WordCrcTest, AnySplitGivesTheValueOfOneUpdate) {
    std::vector<std::uint8_t> data(10'007);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<std::uint8_t>(i * 131 + 7);
    }
    Stm32WordCrc whole;
    whole.Update(data);
    for (std::size_t split : {1u, 2u, 3u, 5u, 4097u}) {
        SCOPED_TRACE(split);
        Stm32WordCrc pieces;
        for (std::size_t at = 0; at < data.size(); at += split) {
            pieces.Update(std::span(data).subspan(at, std::min(split, data.size() - at)));
        }
        EXPECT_EQ(pieces.Value(0xFF), whole.Value(0xFF));
        EXPECT_EQ(pieces.Value(0x00), whole.Value(0x00));
    }
}

}  // namespace
