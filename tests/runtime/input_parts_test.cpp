// A regular file, or a span of it, read in parts at once: the bytes of every part at every
// boundary, parts that start at multiples of an alignment, each piece on a page of its own
// buffer, a part whose taker throws, a file that shrinks or grows while its parts are read, the
// inputs best read in order, and as many parts as the cores the process may use.
#include "runtime/input_parts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

#include "runtime/copy_buffer.h"
#include "tests/runtime/test_file.h"
#include "tests/support/held_to_cores.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// What each part handed over, in order, and on which thread.
struct Taken {
    std::mutex mutex;
    std::vector<Bytes> parts;
    std::vector<std::thread::id> threads;
    std::size_t largestPiece = 0;
    std::size_t count = 0;
    std::size_t offPage = 0;  // pieces that the system copied to an address off a page
};

PartTake Collect(Taken& taken) {
    return [&taken](FilePart part, std::span<const std::uint8_t> bytes) {
        const std::lock_guard lock(taken.mutex);
        if (taken.parts.size() < part.count) {
            taken.parts.resize(part.count);
            taken.threads.resize(part.count);
        }
        taken.count = part.count;
        taken.parts[part.index].insert(taken.parts[part.index].end(), bytes.begin(), bytes.end());
        taken.threads[part.index] = std::this_thread::get_id();
        taken.largestPiece = std::max(taken.largestPiece, bytes.size());
        taken.offPage += reinterpret_cast<std::uintptr_t>(bytes.data()) % kCopyAlignment != 0;
    };
}

TEST(ThreadedInputPartsTest, PartsHoldTheFileBytesAtEveryBoundary) {
    struct Case {
        std::size_t length;
        PartSizes sizes;
        std::size_t parts;
        FileSpan span = {};
    };
    const Case cases[] = {
        {2000, {1, 1000, 100, 2}, 2},
        {2001, {1, 1000, 100, 2}, 2},
        {2999, {1, 1000, 333, 7}, 2},
        {100003, {1, 1000, 4096, 7}, 7},
        {100003, {1, 1, 4096, 64}, kMostInputParts},
        {(std::size_t{1} << 20) + 3, {std::uint64_t{1} << 20, 4096, 65536, 5}, 5},
        {2001, {1, 1000, 100, 2, 4}, 2},
        {100003, {1, 1000, 4096, 7, 4}, 7},
        {100003, {1, 1, 4096, 64, 1000}, kMostInputParts},
        {100003, {1, 1000, 4096, 7, 4}, 7, {1001, 90000}},
        {2999, {1, 1000, 333, 7}, 2, {3, 5000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " bytes from " << c.span.start << ", "
                                        << c.sizes.cores << " cores");
        const TestFile file("parts.bin", c.length);
        const OpenedInput input(file.Name());
        Taken taken;
        const std::optional<PartedReading> reading =
            ReadInParts(input, c.sizes, Collect(taken), c.span);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->failureReason, "");
        ASSERT_EQ(reading->lengths.size(), c.parts);
        EXPECT_EQ(taken.count, c.parts);
        EXPECT_LE(taken.largestPiece, c.sizes.piece);
        EXPECT_EQ(taken.offPage, 0u);
        EXPECT_TRUE(taken.threads[0] == std::this_thread::get_id()) << "part 0 on this thread";
        const auto spanEnd =
            static_cast<std::size_t>(std::min<std::uint64_t>(c.span.end, c.length));
        const auto spanLength = spanEnd - static_cast<std::size_t>(c.span.start);
        auto start = static_cast<std::size_t>(c.span.start);
        for (std::size_t part = 0; part < c.parts; ++part) {
            const auto end = static_cast<std::size_t>(start + reading->lengths[part]);
            EXPECT_EQ((start - c.span.start) % c.sizes.alignment, 0u) << part;
            EXPECT_GE(reading->lengths[part] + c.sizes.alignment, spanLength / c.parts + 1) << part;
            EXPECT_EQ(taken.parts[part],
                      Bytes(file.Bytes().begin() + start, file.Bytes().begin() + end))
                << part;
            start = end;
        }
        EXPECT_EQ(start, spanEnd);
    }
}

// An exception from the taker of any part, on this thread or another, reaches the caller once
// every part has stopped; the file reads whole again afterwards.
TEST(ThreadedInputPartsTest, AnExceptionInAPartReachesTheCaller) {
    const TestFile file("throws.bin", 400000);
    const OpenedInput input(file.Name());
    const PartSizes sizes{1, 1000, 4096, 4};
    for (const std::size_t throwing : {std::size_t{0}, std::size_t{1}, std::size_t{3}}) {
        SCOPED_TRACE(throwing);
        EXPECT_THROW(ReadInParts(input, sizes,
                                 [&](FilePart part, std::span<const std::uint8_t>) {
                                     if (part.index == throwing) {
                                         throw std::runtime_error("part");
                                     }
                                 }),
                     std::runtime_error);
    }
    Taken taken;
    const std::optional<PartedReading> reading = ReadInParts(input, sizes, Collect(taken));
    ASSERT_TRUE(reading);
    EXPECT_EQ(reading->failureReason, "");
    Bytes whole;
    for (const Bytes& part : taken.parts) {
        whole.insert(whole.end(), part.begin(), part.end());
    }
    EXPECT_EQ(whole, Bytes(file.Bytes().begin(), file.Bytes().end()));
}

// The file loses its bytes, or gains some, after the first piece of the first part: the reading
// says so, and the next file reads as it should.
TEST(ThreadedInputPartsTest, AFileThatShrinksOrGrowsWhileReadFailsAsChanged) {
    const std::uintmax_t lengths[] = {0, 400001};
    for (const std::uintmax_t changedLength : lengths) {
        SCOPED_TRACE(testing::Message() << "changed to " << changedLength << " bytes");
        const TestFile file("changes.bin", 400000);
        const TestFile next("next.bin", 400000);
        const PartSizes sizes{1, 1000, 4096, 2};
        const OpenedInput input(file.Name());
        std::atomic<bool> changed = false;
        const std::optional<PartedReading> reading =
            ReadInParts(input, sizes, [&](FilePart part, std::span<const std::uint8_t>) {
                if (part.index == 0 && !changed.exchange(true)) {
                    std::filesystem::resize_file(file.Path(), changedLength);
                }
            });
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->failureReason, kChangedWhileRead);

        Taken taken;
        const std::optional<PartedReading> nextReading =
            ReadInParts(OpenedInput(next.Name()), sizes, Collect(taken));
        ASSERT_TRUE(nextReading);
        EXPECT_EQ(nextReading->failureReason, "");
        ASSERT_EQ(taken.parts.size(), 2u);
        EXPECT_EQ(taken.parts[0].size() + taken.parts[1].size(), next.Bytes().size());
    }
}

// Nothing is read of an input whose parts would not pay: it is for reading in order.
TEST(ThreadedInputPartsTest, InputsBestReadInOrderAreNotRead) {
    const TestFile empty("empty.bin", 0);
    const TestFile small("small.bin", 5000);
    struct Case {
        const TestFile& file;
        PartSizes sizes;
        FileSpan span = {};
    };
    for (const Case& c : {Case{empty, {0, 1000, 4096, 8}}, Case{small, {5001, 1000, 4096, 8}},
                          Case{small, {1, 2501, 4096, 8}}, Case{small, {1, 1000, 4096, 1}},
                          Case{small, {2001, 1000, 4096, 8}, {1000, 3000}},
                          Case{small, {1, 1, 4096, 8}, {5000, 6000}}}) {
        SCOPED_TRACE(testing::Message()
                     << c.file.Bytes().size() << " bytes, from " << c.sizes.from << ", smallest "
                     << c.sizes.smallest << ", span from " << c.span.start);
        const OpenedInput input(c.file.Name());
        bool read = false;
        EXPECT_EQ(ReadInParts(
                      input, c.sizes, [&](FilePart, std::span<const std::uint8_t>) { read = true; },
                      c.span),
                  std::nullopt);
        EXPECT_FALSE(read);
    }
}

// Held to three cores, a cached file is read as a machine of three cores reads it, in three parts;
// held to one or two, as the whole machine reads it.
TEST(ThreadedInputPartsTest, ACachedFileHasAPartForEachCoreTheProcessMayUse) {
    const TestFile file("cores.bin", 100003);
    const OpenedInput input(file.Name());
    const std::size_t machine =
        std::min<std::size_t>(std::max(2u, std::thread::hardware_concurrency()), kMostInputParts);
    const std::pair<unsigned, std::size_t> cases[] = {{1, machine}, {2, machine}, {3, 3}, {4, 4}};
    for (const auto& [cores, parts] : cases) {
        SCOPED_TRACE(testing::Message() << cores << " cores");
        std::optional<PartedReading> reading;
        if (!RunOnCores(cores, [&] {
                Taken taken;
                reading = ReadInParts(input, {1, 1000, 4096}, Collect(taken));
            })) {
            continue;
        }
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->failureReason, "");
        EXPECT_EQ(reading->lengths.size(), parts);
    }
}

}  // namespace
