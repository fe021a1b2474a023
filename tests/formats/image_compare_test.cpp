#include "formats/image_compare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

MemoryImage ImageOf(const std::vector<std::pair<std::uint64_t, Bytes>>& runs) {
    MemoryImage image;
    for (const auto& [address, bytes] : runs) {
        image.Write(address, bytes);
    }
    return image;
}

std::string Described(const std::vector<ImageDifference>& differences) {
    constexpr const char* kHoldings[] = {"nothing", "00", "FF", "data"};
    std::string text;
    for (const ImageDifference& d : differences) {
        text += std::to_string(d.start) + ":" + std::to_string(d.end) + " " +
                kHoldings[static_cast<int>(d.first)] + "/" + kHoldings[static_cast<int>(d.second)] +
                ";";
    }
    return text;
}

const Bytes kCode(20, 0x5A);
const Bytes kGapZeros(40, 0x00);

struct CompareCase {
    const char* name;
    MemoryImage first;
    MemoryImage second;
    std::string differences;
};

class ImageDifferencesTest : public testing::TestWithParam<CompareCase> {};

TEST_P(ImageDifferencesTest, NameWhatEachHoldsWhereTheyDiffer) {
    const CompareCase& c = GetParam();
    bool more = true;
    EXPECT_EQ(Described(ImageDifferences(c.first, c.second, {0, 100}, 8, &more)), c.differences);
    EXPECT_FALSE(more);
}

INSTANTIATE_TEST_SUITE_P(
    Images, ImageDifferencesTest,
    testing::Values(CompareCase{"TheSame", ImageOf({{0, kCode}}), ImageOf({{0, kCode}}), ""},
                    CompareCase{"AGapFilledWithZeros", ImageOf({{0, kCode}, {60, kCode}}),
                                ImageOf({{0, kCode}, {20, kGapZeros}, {60, kCode}}),
                                "20:60 nothing/00;"},
                    CompareCase{"AFewZerosAmongDataAreData", ImageOf({{0, {1, 0, 0, 2}}}),
                                ImageOf({}), "0:4 data/nothing;"},
                    CompareCase{"OneByteChanged", ImageOf({{0, kCode}}),
                                ImageOf({{0, Bytes(5, 0x5A)}, {5, {0x5B}}, {6, Bytes(14, 0x5A)}}),
                                "5:6 data/data;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageDifferences, CountsWhatItDoesNotList) {
    MemoryImage first;
    for (std::uint64_t at = 0; at < 100; at += 40) {
        first.Write(at, kCode);
    }
    bool more = false;
    EXPECT_EQ(Described(ImageDifferences(first, MemoryImage(), {0, 100}, 2, &more)),
              "0:20 data/nothing;40:60 data/nothing;");
    EXPECT_TRUE(more);
}

}  // namespace
