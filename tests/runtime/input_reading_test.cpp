// An input read by name, whole or a span of it: in parts, joined in order, what its bytes give in
// order wherever the parts meet, each part after the first starting on the consumer's alignment,
// with the progress told once; every piece read in order lands on a page; a file that changes while
// it is read in order fails as one read in parts does, and the next file reads whole. Natively and
// under Wine, where every input is read in order.
#include "runtime/input_reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "runtime/copy_buffer.h"
#include "tests/runtime/test_file.h"

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
constexpr bool kReadsInParts = false;
int OpenToRead(const std::string& name) {
    return _open(name.c_str(), _O_RDONLY | _O_BINARY);
}
#else
constexpr bool kReadsInParts = true;
int OpenToRead(const std::string& name) {
    return open(name.c_str(), O_RDONLY);
}
#endif

// The bytes it was handed, the parts it was joined from, and where each of them started.
class Collected {
  public:
    explicit Collected(std::uint64_t alignment) : alignment_(alignment) {}

    void Update(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }
    Collected PartToJoin() const { return Collected(alignment_); }
    std::uint64_t PartAlignment() const { return alignment_; }
    void Join(const Collected& part) {
        starts_.push_back(bytes_.size());
        Update(part.bytes_);
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    const std::vector<std::size_t>& Starts() const { return starts_; }

  private:
    std::uint64_t alignment_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::size_t> starts_;
};

TEST(ThreadedInputReadingTest, PartsJoinToTheBytesInOrder) {
    struct Case {
        std::size_t length;
        PartSizes sizes;
        std::uint64_t alignment;
        std::size_t parts;
        FileSpan span = {};
    };
    const Case cases[] = {
        {0, {0, 1, 4096, 4}, 1, 1},
        {7, {1, 1, 4096, 3}, 4, 3},
        {100003, {1, 1, 4096, 64}, 4, kMostInputParts},
        {(std::size_t{1} << 20) + 3, {1, 4096, 65536, 3}, 1, 3},
        {(std::size_t{17} << 20) + 1, kInputPartSizes, 4, 2},
        {(std::size_t{16} << 20) - 1, kInputPartSizes, 1, 1},
        {100003, {1, 1, 4096, 5}, 4, 5, {1001, 90000}},
        {5000, {1, 1, 4096, 1}, 4, 1, {7, 3000}},
        {5000, {1, 1, 4096, 1}, 1, 1, {4000, 9000}},
        {5000, {1, 1, 4096, 3}, 1, 1, {6000, 9000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes from " << c.span.start << ", "
                                        << c.sizes.cores << " cores");
        const TestFile file("joined.bin", c.length);
        Collected collected(c.alignment);
        std::vector<std::optional<std::uint64_t>> totals;
        std::uint64_t advanced = 0;
        const ReadingProgress progress{
            [&](std::optional<std::uint64_t> total) { totals.push_back(total); },
            [&](std::uint64_t count) { advanced += count; }};
        EXPECT_EQ(FeedNamedInput(file.Name(), collected, c.sizes, progress, c.span).error, "");
        const std::size_t length = BytesOfSpan(c.span, c.length);
        EXPECT_TRUE(std::ranges::equal(
            collected.Bytes(),
            file.Bytes().subspan(std::min<std::size_t>(c.span.start, c.length), length)));
        const std::size_t parts = kReadsInParts ? c.parts : 1;
        EXPECT_EQ(collected.Starts().size() + 1, parts);
        for (const std::size_t start : collected.Starts()) {
            EXPECT_EQ(start % c.alignment, 0u) << start;
        }
        // Read in parts, the first one's pace stands for all of them; in order, every byte read
        // counts, up to the end of the last piece.
        EXPECT_EQ(totals.size(), 1u);
        if (parts > 1) {
            EXPECT_EQ(totals, std::vector<std::optional<std::uint64_t>>{length});
            EXPECT_LE(advanced, length);
        } else {
            EXPECT_GE(advanced, length);
        }
    }
}

// Every piece read in order, of a named file and of standard input, lands on a page.
TEST(InputReadingTest, EveryPieceReadInOrderStartsOnAPage) {
    const TestFile file("pieces.bin", 3 * kInputChunkSize + 5);
    const int saved = dup(0);
    const int opened = OpenToRead(file.Name());
    ASSERT_GE(opened, 0);
    dup2(opened, 0);
    close(opened);
    for (const std::string& name : {file.Name(), std::string("-")}) {
        SCOPED_TRACE(name);
        std::size_t pieces = 0;
        std::size_t offPage = 0;
        const InputReading reading =
            ReadNamedInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
                ++pieces;
                offPage += reinterpret_cast<std::uintptr_t>(bytes.data()) % kCopyAlignment != 0;
                return true;
            });
        EXPECT_EQ(reading.error, "");
        EXPECT_GE(pieces, 4u);
        EXPECT_EQ(offPage, 0u);
    }
    dup2(saved, 0);
    close(saved);
}

// The file is cut or added to after its first chunk; the next file still reads whole. A file of
// Linux's /proc, whose length is not the count of its bytes, reads as before.
TEST(InputReadingTest, AFileThatShrinksOrGrowsWhileReadInOrderFailsAsChanged) {
    const std::uintmax_t lengths[] = {0, 1000, 4 * kInputChunkSize + 1};
    for (const std::uintmax_t changedLength : lengths) {
        SCOPED_TRACE(testing::Message() << "changed to " << changedLength << " bytes");
        const TestFile file("changes.bin", 4 * kInputChunkSize);
        const TestFile next("next.bin", 4 * kInputChunkSize);
        bool changed = false;
        const InputReading reading =
            ReadNamedInput(file.Name(), 0, [&](std::span<const std::uint8_t>) {
                if (!std::exchange(changed, true)) {
                    std::filesystem::resize_file(file.Path(), changedLength);
                }
                return true;
            });
        EXPECT_EQ(reading.error, kChangedWhileRead);

        Collected collected(1);
        EXPECT_EQ(FeedNamedInput(next.Name(), collected, {1, 1, 4096, 1}).error, "");
        EXPECT_TRUE(std::ranges::equal(collected.Bytes(), next.Bytes()));
    }
#ifndef _WIN32
    std::size_t count = 0;
    const InputReading pseudo =
        ReadNamedInput("/proc/self/stat", 0, [&](std::span<const std::uint8_t> bytes) {
            count += bytes.size();
            return true;
        });
    EXPECT_EQ(pseudo.error, "");
    EXPECT_GT(count, 0u);
#endif
}

}  // namespace
