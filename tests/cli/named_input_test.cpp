// Every checksum of a file read in parts at once and joined, and a trailer split off its end, is
// what its bytes give in order, wherever the parts meet; an empty file's too. Standard input from a
// file is read from where it stands.
#include "cli/input/named_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/crc_engine.h"
#include "tests/runtime/test_file.h"

namespace {

// File lengths and part sizes whose parts meet on and off whole 32-bit words.
struct Parting {
    std::size_t length;
    PartSizes sizes;
};

const Parting kPartings[] = {
    {0, {0, 1, 4096, 4}},
    {1, {1, 1, 4096, 4}},
    {7, {1, 1, 4096, 3}},
    {4097, {1, 1000, 4096, 4}},
    {100003, {1, 1, 4096, 64}},
    {(std::size_t{1} << 20) + 3, {1, 4096, 65536, 3}},
    {(std::size_t{17} << 20) + 1, kInputPartSizes},
};

// Whatever the checksummer holds, what parts give once joined is what the bytes give in order.
TEST(ThreadedFeedInputTest, PartsJoinToTheChecksumInOrder) {
    struct Mode {
        const char* name;
        bool stm32;
        bool related;
    };
    const Mode modes[] = {
        {"CRC-32/MPEG-2", false, false},
        {"STM32 words", true, false},
        {"related", false, true},
        {"STM32 words and related", true, true},
    };
    for (const Parting& c : kPartings) {
        const TestFile file("joined.bin", c.length);
        for (const Mode& mode : modes) {
            SCOPED_TRACE(testing::Message() << mode.name << ", " << c.length << " bytes, "
                                            << c.sizes.cores << " cores");
            Checksummer inOrder(mode.stm32, mode.related);
            inOrder.Update(file.Bytes());
            Checksummer checksummer(mode.stm32, mode.related);
            const InputReading reading = FeedInput(file.Name(), checksummer, c.sizes);
            EXPECT_EQ(reading.error, "");
            EXPECT_EQ(checksummer.Length(), c.length);
            EXPECT_EQ(checksummer.Value(std::nullopt), inOrder.Value(std::nullopt));
            EXPECT_EQ(checksummer.Value(0xFF), inOrder.Value(0xFF));
            if (mode.related) {
                EXPECT_EQ(checksummer.Related().values, inOrder.Related().values);
            }
        }
    }
}

// The last 4 bytes of a file read in parts are its trailer, and every byte before them its sums.
TEST(ThreadedFeedInputTest, PartsSplitTheTrailerOffTheEnd) {
    for (const Parting& c : kPartings) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes, " << c.sizes.cores << " cores");
        const TestFile file("trailer.bin", c.length);
        TrailerSplit inOrder;
        inOrder.Update(file.Bytes());
        TrailerSplit split;
        EXPECT_EQ(FeedInput(file.Name(), split, c.sizes).error, "");
        ASSERT_EQ(split.Held(), inOrder.Held());
        EXPECT_EQ(split.Sums().values, inOrder.Sums().values);
        EXPECT_EQ(split.Sums().length, inOrder.Sums().length);
        if (split.Whole()) {
            EXPECT_EQ(split.Stored(false), inOrder.Stored(false));
        }
    }
}

// Whoever hands over a file as standard input may have read some of it: the rest is the input.
TEST(ThreadedFeedInputTest, StandardInputFromAFileIsReadFromWhereItStands) {
    const TestFile file("standard.bin", std::size_t{1} << 20);
    const int saved = dup(0);
    const int opened = open(file.Name().c_str(), O_RDONLY);
    ASSERT_GE(opened, 0);
    ASSERT_EQ(lseek(opened, 1000, SEEK_SET), 1000);
    dup2(opened, 0);
    close(opened);
    Checksummer checksummer(false);
    const InputReading reading = FeedInput("-", checksummer, {1, 4096, 4096, 4});
    dup2(saved, 0);
    close(saved);
    EXPECT_EQ(reading.error, "");
    EXPECT_EQ(checksummer.Length(), file.Bytes().size() - 1000);
    EXPECT_EQ(checksummer.Value(std::nullopt), MsbCrcUpdate(kCrcStart, file.Bytes().subspan(1000)));
}

}  // namespace
