// The folding keys of both bit orders against the table loops, which define what moving a
// message on by n bits means.
#include "core/crc_bit_order.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/crc_engine.h"

namespace {

constexpr std::size_t kCount = 2112 / 8;

// x^n mod P from compile time and from run time, checked against the table loop run over the
// message x^(n - 32): the byte 01 followed by (n - 32) / 8 zeros.
TEST(CrcFoldKeys, PowersOfXMatchTheTableLoop) {
    constexpr auto powers = []() consteval {
        std::array<std::uint32_t, kCount> values{};
        for (std::size_t k = 0; k < kCount; ++k) {
            values[k] = XPowModP(static_cast<unsigned>(32 + 8 * k));
        }
        return values;
    }
    ();
    std::vector<std::uint8_t> message{1};
    for (std::size_t k = 0; k < kCount; ++k, message.push_back(0)) {
        const std::uint32_t expected = MsbCrcUpdateTable(0, message);
        ASSERT_EQ(powers[k], expected) << "x^" << 32 + 8 * k;
        ASSERT_EQ(XPowModPRuntime(32 + 8 * k), expected) << "x^" << 32 + 8 * k;
    }
}

// In the reflected order the message x^(n - 32) is the byte 80 followed by (n - 32) / 8 zeros.
TEST(CrcFoldKeys, ReflectedKeysMatchTheTableLoop) {
    constexpr auto keys = []() consteval {
        std::array<std::uint64_t, kCount> values{};
        for (std::size_t k = 0; k < kCount; ++k) {
            values[k] = ReflectedOrder::Key(XPowModP(static_cast<unsigned>(32 + 8 * k)));
        }
        return values;
    }
    ();
    std::vector<std::uint8_t> message{0x80};
    for (std::size_t k = 0; k < kCount; ++k, message.push_back(0)) {
        const std::uint64_t expected = std::uint64_t{ReflectedCrcUpdateTable(0, message)} << 1;
        ASSERT_EQ(keys[k], expected) << "x^" << 32 + 8 * k;
    }
}

// The keys for distances known only at run time are the compile-time ones.
template <typename Order>
class CrcFoldKeysAtTest : public ::testing::Test {};

using BitOrders = ::testing::Types<MsbOrder, ReflectedOrder>;
TYPED_TEST_SUITE(CrcFoldKeysAtTest, BitOrders);

TYPED_TEST(CrcFoldKeysAtTest, MatchTheCompileTimeKeys) {
    const auto expectSame = [](LaneHalves atRunTime, LaneHalves atCompileTime) {
        EXPECT_EQ(atRunTime.high, atCompileTime.high);
        EXPECT_EQ(atRunTime.low, atCompileTime.low);
    };
    expectSame(TypeParam::FoldKeysAt(128), TypeParam::template kFoldKeys<128>);
    expectSame(TypeParam::FoldKeysAt(512), TypeParam::template kFoldKeys<512>);
    expectSame(TypeParam::FoldKeysAt(2048), TypeParam::template kFoldKeys<2048>);
}

}  // namespace
