// The checksum of a file read in parts at once and joined is the checksum of its bytes in order,
// wherever the parts meet; an empty file's too.
#include "cli/named_input.h"

#include <gtest/gtest.h>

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

}  // namespace
