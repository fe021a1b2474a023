// Every checksum of a file read in parts at once and joined, a trailer split off its end, and a
// sample's scan for an unknown CRC, is what its bytes give in order, wherever the parts meet; an
// empty file's too. Standard input from a file is read from where it stands; from a pipe fed in
// writes of odd sizes, read in turns, it gives what the file read by name gives, whole or a span
// of it. A sample that shrinks or grows while its parts are read fails as changed.
#include "cli/input/named_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "core/crc_engine.h"
#include "core/crc_model_registers.h"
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

// Every register over words of every size, where the sample has a middle.
std::vector<std::uint32_t> Registers(const CrcSampleScan& scan) {
    std::vector<std::uint32_t> registers;
    for (std::size_t r = 0;
         scan.Length() >= CrcSampleScan::kHeadBytes && r < TheCrcModelRegisters().registers.size();
         ++r) {
        for (const unsigned wordSize : {1u, 2u, 4u}) {
            registers.push_back(scan.Middle(r, wordSize));
        }
    }
    return registers;
}

// A sample's scan read in parts is the one read in order, and most partings are read in parts.
TEST(ThreadedFeedSampleTest, PartsGiveTheScanInOrder) {
    std::size_t readInParts = 0;
    for (const Parting& c : kPartings) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes, " << c.sizes.cores << " cores");
        const TestFile file("sample.bin", c.length);
        CrcSampleScan inOrder;
        inOrder.Update(file.Bytes());
        CrcSampleScan scan;
        std::uint64_t givenInOrder = 0;
        const InputReading reading =
            FeedSample(file.Name(), scan, c.sizes, [&](std::span<const std::uint8_t> bytes) {
                givenInOrder += bytes.size();
                scan.Update(bytes);
            });
        EXPECT_EQ(reading.error, "");
        readInParts += c.length != 0 && givenInOrder == 0;
        ASSERT_EQ(scan.Length(), c.length);
        EXPECT_TRUE(std::ranges::equal(scan.Head(), inOrder.Head()));
        if (c.length >= 4) {
            EXPECT_TRUE(std::ranges::equal(scan.LastFour(), inOrder.LastFour()));
        }
        EXPECT_EQ(Registers(scan), Registers(inOrder));
    }
    EXPECT_GE(readInParts, 4u);
}

// The sample loses its bytes, or gains some, after the first piece of the first part.
TEST(ThreadedFeedSampleTest, ASampleThatChangesWhileReadInPartsFailsAsChanged) {
    for (const std::uintmax_t changedLength : {std::uintmax_t{0}, std::uintmax_t{400001}}) {
        SCOPED_TRACE(testing::Message() << "changed to " << changedLength << " bytes");
        const TestFile file("changes.bin", 400000);
        const OpenedInput input = OpenNamedInput(file.Name());
        CrcSampleScan scan = CrcSampleScan::OfLength(file.Bytes().size());
        bool changed = false;
        const ReadingProgress progress{[](std::optional<std::uint64_t>) {},
                                       [&](std::uint64_t) {
                                           if (!std::exchange(changed, true)) {
                                               std::filesystem::resize_file(file.Path(),
                                                                            changedLength);
                                           }
                                       }};
        const std::optional<InputReading> reading =
            ReadIntoParts(input, {1, 1000, 4096, 2}, scan, progress);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->error, kChangedWhileRead);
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
