#include "core/byte_order.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// One number per row with its bytes most significant first: every load reads the row's bytes
// back to the number, every store writes them, and the reversal turns one order into the other.
TEST(ByteOrder, Words32InEachOrder) {
    struct Row {
        std::uint32_t value;
        std::array<std::uint8_t, 4> bigEndian;
    };
    const Row rows[] = {
        {0x00000000, {0x00, 0x00, 0x00, 0x00}}, {0x04C11DB7, {0x04, 0xC1, 0x1D, 0xB7}},
        {0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}}, {0x80000001, {0x80, 0x00, 0x00, 0x01}},
        {0x0376E6E7, {0x03, 0x76, 0xE6, 0xE7}},
    };
    for (const Row& row : rows) {
        const std::array<std::uint8_t, 4> littleEndian = {row.bigEndian[3], row.bigEndian[2],
                                                          row.bigEndian[1], row.bigEndian[0]};
        EXPECT_EQ(LoadBigEndian32(row.bigEndian.data()), row.value);
        EXPECT_EQ(LoadLittleEndian32(littleEndian.data()), row.value);
        EXPECT_EQ(ReverseBytes32(row.value), LoadBigEndian32(littleEndian.data())) << row.value;
        std::array<std::uint8_t, 4> stored{};
        StoreBigEndian32(row.value, stored.data());
        EXPECT_EQ(stored, row.bigEndian);
        StoreLittleEndian32(row.value, stored.data());
        EXPECT_EQ(stored, littleEndian);
    }
}

TEST(ByteOrder, Words16InEachOrder) {
    struct Row {
        std::uint16_t value;
        std::array<std::uint8_t, 2> bigEndian;
    };
    const Row rows[] = {
        {0x0000, {0x00, 0x00}},
        {0x1FFF, {0x1F, 0xFF}},
        {0xB012, {0xB0, 0x12}},
        {0x8001, {0x80, 0x01}},
    };
    for (const Row& row : rows) {
        const std::array<std::uint8_t, 2> littleEndian = {row.bigEndian[1], row.bigEndian[0]};
        EXPECT_EQ(LoadBigEndian16(row.bigEndian.data()), row.value);
        EXPECT_EQ(ReverseBytes16(row.value), LoadBigEndian16(littleEndian.data())) << row.value;
    }
}

// A format's fields seldom start on a word: the loads read from any address.
TEST(ByteOrder, LoadsAtAnyAddress) {
    const std::uint8_t bytes[] = {0x47, 0x40, 0x11, 0x10, 0x00, 0x42};
    EXPECT_EQ(LoadBigEndian16(bytes + 1), 0x4011);
    EXPECT_EQ(LoadBigEndian32(bytes + 1), 0x40111000u);
    EXPECT_EQ(LoadLittleEndian32(bytes + 2), 0x42001011u);
}

}  // namespace
