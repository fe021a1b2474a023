#include "cli/input/checksummer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A run of fill fed without its bytes gives what the bytes themselves give, in every mode,
// across more than one of the run's internal buffers.
TEST(ChecksummerTest, ARunOfFillEqualsItsBytes) {
    const Bytes data = {1, 2, 3, 4, 5};
    const std::uint64_t run = 0x20000;
    Bytes flat(data);
    flat.insert(flat.end(), run, 0xFF);
    flat.insert(flat.end(), data.begin(), data.end());
    for (const auto& [stm32, related] : {std::pair{false, false}, {false, true}, {true, false}}) {
        Checksummer fromRun(stm32, related), fromBytes(stm32, related);
        fromRun.Update(data);
        fromRun.UpdateRun(0xFF, run);
        fromRun.Update(data);
        fromBytes.Update(flat);
        EXPECT_EQ(fromRun.Length(), flat.size());
        EXPECT_EQ(fromRun.Value(0x00), fromBytes.Value(0x00)) << stm32 << related;
        if (related) {
            EXPECT_EQ(fromRun.Related().values, fromBytes.Related().values);
        }
    }
}

TEST(ChecksummerTest, KeepingTheRelatedChecksumsGivesTheSameValue) {
    const Bytes data = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    Checksummer plain(false), related(false, true);
    plain.Update(data);
    related.Update(data);
    EXPECT_EQ(plain.Value(std::nullopt), 0x0376E6E7u);
    EXPECT_EQ(related.Value(std::nullopt), 0x0376E6E7u);
}

TEST(ChecksummerTest, Stm32WordsWithATailNeedAPad) {
    Checksummer words(true);
    const Bytes data = {1, 2, 3, 4, 5};
    words.Update(data);
    EXPECT_EQ(words.Value(std::nullopt), std::nullopt);
    EXPECT_NE(words.Value(0xFF), words.Value(0x00));
}

}  // namespace
