// Every checksum of a file read in parts at once and joined, and a trailer split off its end, is
// what its bytes give in order, wherever the parts meet; an empty file's too. Standard input from a
// file is read from where it stands; from a pipe fed in writes of odd sizes, read in turns, it
// gives what the file read by name gives, whole or a span of it.
#include "cli/input/named_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/crc_engine.h"
#include "tests/runtime/test_file.h"
#include "tests/runtime/test_pipe.h"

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

// What a checksummer holds.
struct Mode {
    const char* name;
    bool stm32;
    bool related;
};

const Mode kModes[] = {
    {"CRC-32/MPEG-2", false, false},
    {"STM32 words", true, false},
    {"related", false, true},
    {"STM32 words and related", true, true},
};

void ExpectSameSums(const Checksummer& checksummer, const Checksummer& expected, bool related) {
    EXPECT_EQ(checksummer.Length(), expected.Length());
    EXPECT_EQ(checksummer.Value(std::nullopt), expected.Value(std::nullopt));
    EXPECT_EQ(checksummer.Value(0xFF), expected.Value(0xFF));
    if (related) {
        EXPECT_EQ(checksummer.Related().values, expected.Related().values);
    }
}

void ExpectSameSplit(const TrailerSplit& split, const TrailerSplit& expected) {
    ASSERT_EQ(split.Held(), expected.Held());
    EXPECT_EQ(split.Sums().values, expected.Sums().values);
    EXPECT_EQ(split.Sums().length, expected.Sums().length);
    if (split.Whole()) {
        EXPECT_EQ(split.Stored(false), expected.Stored(false));
    }
}

// Whatever the checksummer holds, what parts give once joined is what the bytes give in order.
TEST(ThreadedFeedInputTest, PartsJoinToTheChecksumInOrder) {
    for (const Parting& c : kPartings) {
        const TestFile file("joined.bin", c.length);
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(testing::Message() << mode.name << ", " << c.length << " bytes, "
                                            << c.sizes.cores << " cores");
            Checksummer inOrder(mode.stm32, mode.related);
            inOrder.Update(file.Bytes());
            Checksummer checksummer(mode.stm32, mode.related);
            const InputReading reading = FeedInput(file.Name(), checksummer, c.sizes);
            EXPECT_EQ(reading.error, "");
            EXPECT_EQ(checksummer.Length(), c.length);
            ExpectSameSums(checksummer, inOrder, mode.related);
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
        ExpectSameSplit(split, inOrder);
    }
}

// Every checksum and trailer of a pipe, whose chunks are read in turns and joined, is the named
// file's: a pipe that ends within its first chunk, mid-chunk, on a chunk's end; a span of it.
TEST(ThreadedFeedInputTest, APipeGivesWhatTheFileGives) {
    struct Case {
        std::size_t length;
        std::optional<FileSpan> span;
    };
    const Case cases[] = {
        {0, std::nullopt},
        {7, std::nullopt},
        {kInputChunkSize, std::nullopt},
        {3 * kInputChunkSize + 1001, std::nullopt},
        {3 * kInputChunkSize + 1001, FileSpan{1001, 2 * kInputChunkSize + 6}},
    };
    unsigned seed = 100;
    for (const Case& c : cases) {
        const TestFile file("piped.bin", c.length);
        const FileSpan span = c.span.value_or(FileSpan{});
        for (const Mode& mode : kModes) {
            SCOPED_TRACE(testing::Message()
                         << mode.name << ", " << c.length << " bytes from " << span.start);
            Checksummer named(mode.stm32, mode.related);
            EXPECT_EQ(FeedInputSpan(file.Name(), span, named).error, "");
            Checksummer piped(mode.stm32, mode.related);
            const PipedStandardInput pipe(file.Bytes(), ++seed);
            EXPECT_EQ(FeedInputSpan("-", span, piped).error, "");
            ExpectSameSums(piped, named, mode.related);
        }
        if (!c.span) {
            SCOPED_TRACE(testing::Message() << "trailer, " << c.length << " bytes");
            TrailerSplit named;
            EXPECT_EQ(FeedInput(file.Name(), named).error, "");
            TrailerSplit piped;
            const PipedStandardInput pipe(file.Bytes(), ++seed);
            EXPECT_EQ(FeedInput("-", piped).error, "");
            ExpectSameSplit(piped, named);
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
