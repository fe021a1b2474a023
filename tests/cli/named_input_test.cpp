// Every checksum of a file read in parts at once and joined, and a trailer split off its end, is
// what its bytes give in order, wherever the parts meet; an empty file's too. Standard input from a
// file is read from where it stands. Every piece read lands on a page. A file that changes while it
// is read in order fails as one read in parts does.
#include "cli/input/named_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <utility>

#include "core/crc_engine.h"
#include "runtime/copy_buffer.h"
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

// Every piece read in order, of a named file and of standard input, lands on a page.
TEST(ReadInputTest, EveryPieceReadInOrderStartsOnAPage) {
    const TestFile file("pieces.bin", 3 * kInputChunkSize + 5);
    const int saved = dup(0);
    const int opened = open(file.Name().c_str(), O_RDONLY);
    ASSERT_GE(opened, 0);
    dup2(opened, 0);
    close(opened);
    for (const std::string& name : {file.Name(), std::string("-")}) {
        SCOPED_TRACE(name);
        std::size_t pieces = 0;
        std::size_t offPage = 0;
        const InputReading reading = ReadInput(name, [&](std::span<const std::uint8_t> bytes) {
            ++pieces;
            offPage += reinterpret_cast<std::uintptr_t>(bytes.data()) % kCopyAlignment != 0;
        });
        EXPECT_EQ(reading.error, "");
        EXPECT_GE(pieces, 4u);
        EXPECT_EQ(offPage, 0u);
    }
    dup2(saved, 0);
    close(saved);
}

// The file is cut or added to after its first chunk; the next file still reads whole. A file of
// /proc, whose length is not the count of its bytes, reads as before.
TEST(ReadInputTest, AFileThatShrinksOrGrowsWhileReadInOrderFailsAsChanged) {
    const std::uintmax_t lengths[] = {0, 1000, 4 * kInputChunkSize + 1};
    for (const std::uintmax_t changedLength : lengths) {
        SCOPED_TRACE(testing::Message() << "changed to " << changedLength << " bytes");
        const TestFile file("changes.bin", 4 * kInputChunkSize);
        const TestFile next("next.bin", 4 * kInputChunkSize);
        bool changed = false;
        const InputReading reading = ReadInput(file.Name(), [&](std::span<const std::uint8_t>) {
            if (!std::exchange(changed, true)) {
                std::filesystem::resize_file(file.Path(), changedLength);
            }
        });
        EXPECT_EQ(reading.error, kChangedWhileRead);

        Checksummer checksummer(false);
        EXPECT_EQ(FeedInput(next.Name(), checksummer, {1, 1, 4096, 1}).error, "");
        EXPECT_EQ(checksummer.Value(std::nullopt), MsbCrcUpdate(kCrcStart, next.Bytes()));
    }
    std::size_t count = 0;
    const InputReading pseudo = ReadInput(
        "/proc/self/stat", [&](std::span<const std::uint8_t> bytes) { count += bytes.size(); });
    EXPECT_EQ(pseudo.error, "");
    EXPECT_GT(count, 0u);
}

}  // namespace
