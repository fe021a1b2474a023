// The checksum of a file read in parts at once and joined is the checksum of its bytes in order,
// wherever the parts meet; an empty file's too. Standard input from a file is read from where it
// stands.
#include "cli/input/named_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "core/crc_engine.h"
#include "tests/runtime/test_file.h"

namespace {

TEST(ThreadedFeedInputTest, PartsJoinToTheChecksumInOrder) {
    struct Case {
        std::size_t length;
        PartSizes sizes;
    };
    const Case cases[] = {
        {0, {0, 1, 4096, 4}},
        {1, {1, 1, 4096, 4}},
        {4097, {1, 1000, 4096, 4}},
        {100003, {1, 1, 4096, 64}},
        {(std::size_t{1} << 20) + 3, {1, 4096, 65536, 3}},
        {(std::size_t{17} << 20) + 1, kInputPartSizes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes, " << c.sizes.cores << " cores");
        const TestFile file("joined.bin", c.length);
        Checksummer checksummer(false);
        const InputReading reading = FeedInput(file.Name(), checksummer, c.sizes);
        EXPECT_EQ(reading.error, "");
        EXPECT_EQ(checksummer.Length(), c.length);
        EXPECT_EQ(checksummer.Value(std::nullopt), MsbCrcUpdate(kCrcStart, file.Bytes()));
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
