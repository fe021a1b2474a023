// Every checksum of a file read in parts at once and joined, a trailer split off its end, and a
// sample's scan for an unknown CRC, is what its bytes give in order, wherever the parts meet; an
// empty file's too. Standard input from a file is read from where it stands. A sample that shrinks
// or grows while its parts are read fails as changed.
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
