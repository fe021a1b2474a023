// An input read by name, whole or a span of it: in parts, joined in order, what its bytes give in
// order wherever the parts meet, each part after the first starting on the consumer's alignment,
// with the progress told once; every piece read in order lands on a page; a file that changes while
// it is read in order fails as one read in parts does, and the next file reads whole. A pipe read
// in turns, fed in writes of odd sizes, gives its bytes in order, joined at whole chunks, on any
// number of threads, its end mid-chunk or on a chunk's end; a read that fails on the way fails as
// the reading in order does. Natively and under Wine, where every named file is read in order.
#include "runtime/input_reading.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "runtime/copy_buffer.h"
#include "tests/runtime/test_file.h"
#include "tests/runtime/test_pipe.h"

#ifdef _WIN32
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#else
#include <sys/mman.h>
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

// What a reading told of how far it came.
struct Told {
    std::vector<std::optional<std::uint64_t>> totals;
    std::uint64_t advanced = 0;

    ReadingProgress Progress() {
        return {[this](std::optional<std::uint64_t> total) { totals.push_back(total); },
                [this](std::uint64_t count) { advanced += count; }};
    }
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
        Told told;
        EXPECT_EQ(FeedNamedInput(file.Name(), collected, c.sizes, told.Progress(), c.span).error,
                  "");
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
        EXPECT_EQ(told.totals.size(), 1u);
        if (parts > 1) {
            EXPECT_EQ(told.totals, std::vector<std::optional<std::uint64_t>>{length});
            EXPECT_LE(told.advanced, length);
        } else {
            EXPECT_GE(told.advanced, length);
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

// Every chunk read in turns is whole but the last, so the joins fall on whole chunks: on the
// consumer's alignment.
TEST(ThreadedInputReadingTest, APipeReadInTurnsGivesItsBytesInOrder) {
    struct Case {
        std::size_t length;
        unsigned threads;
        std::uint64_t alignment;
        FileSpan span = {};
    };
    const Case cases[] = {
        {0, 2, 1},
        {1, 2, 4},
        {kInputChunkSize - 1, 3, 1},
        {kInputChunkSize, 2, 4},
        {3 * kInputChunkSize + 5, 1, 4},
        {3 * kInputChunkSize + 5, 2, 4},
        {5 * kInputChunkSize, 4, 1},
        {4 * kInputChunkSize + 3, 2, 4, {1001, 2 * kInputChunkSize + 7}},
        {1000, 2, 1, {2000, 3000}},
    };
    const TestFile file("piped.bin", 5 * kInputChunkSize);
    unsigned seed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes from " << c.span.start << ", "
                                        << c.threads << " threads");
        const std::span<const std::uint8_t> bytes = file.Bytes().first(c.length);
        Collected collected(c.alignment);
        Told told;
        InputReading reading;
        {
            const PipedStandardInput piped(bytes, ++seed);
            OpenedInput input = OpenedInput::StandardInput();
            reading = ReadIntoTurns(input, c.threads, collected, told.Progress(), c.span);
        }
        EXPECT_EQ(reading.error, "");
        const std::size_t length = BytesOfSpan(c.span, c.length);
        EXPECT_TRUE(std::ranges::equal(
            collected.Bytes(),
            bytes.subspan(std::min<std::size_t>(c.span.start, c.length), length)));
        std::vector<std::size_t> chunkStarts;
        for (std::size_t start = kInputChunkSize; start < length; start += kInputChunkSize) {
            chunkStarts.push_back(start);
        }
        EXPECT_EQ(collected.Starts(), chunkStarts);
        EXPECT_EQ(told.totals, std::vector<std::optional<std::uint64_t>>{std::nullopt});
        EXPECT_EQ(told.advanced, length);
    }
}

#ifndef _WIN32
// Linux reads a process's own memory as a file, and fails at the first page that is not mapped:
// two chunks and a part of one readable, then a hole.
TEST(ThreadedInputReadingTest, AReadThatFailsInTurnsFailsAsInOrder) {
    const std::size_t size = 4 * kInputChunkSize;
    auto* const mapped = static_cast<std::uint8_t*>(
        mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(mapped, MAP_FAILED);
    std::fill(mapped, mapped + size, std::uint8_t{0x5A});
    munmap(mapped + 3 * kInputChunkSize, kInputChunkSize);
    for (const std::uint64_t offset : {kInputChunkSize, kInputChunkSize - 1000}) {
        SCOPED_TRACE(testing::Message() << "from " << offset);
        const auto start = reinterpret_cast<std::uintptr_t>(mapped) + offset;
        OpenedInput inOrder("/proc/self/mem");
        std::size_t count = 0;
        const InputReading ordered =
            ReadInOrder(inOrder, start, [&](std::span<const std::uint8_t> bytes) {
                count += bytes.size();
                return true;
            });
        if (ordered.error.empty()) {
            GTEST_SKIP() << "this system reads no failure from a hole in its memory";
        }
        EXPECT_EQ(count, 3 * kInputChunkSize - offset);
        OpenedInput inTurns("/proc/self/mem");
        Collected collected(1);
        EXPECT_EQ(ReadIntoTurns(inTurns, 2, collected, {}, {start}).error, ordered.error);
    }
    munmap(mapped, 3 * kInputChunkSize);
}
#endif

}  // namespace
