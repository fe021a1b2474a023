// A regular file in the system's cache read ahead on other threads and taken in order: every byte
// at every chunk size, each chunk prepared on the thread that read it and on a page of its own
// buffer, a take that stops the reading, what prepare throws, a file that shrinks or grows
// meanwhile, and the inputs best read in order.
#include "runtime/read_ahead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "runtime/copy_buffer.h"
#include "runtime/input_parts.h"
#include "tests/runtime/test_file.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Four cores, whatever the machine has: the threads run on any.
AheadSizes Sizes(std::size_t chunk, std::size_t ahead, unsigned threads) {
    return {1, chunk, ahead, threads, 4};
}

void Unprepared(std::size_t, std::span<const std::uint8_t>) {}

TEST(ThreadedReadAheadTest, ChunksComeInOrderOnTheCallersThread) {
    struct Case {
        std::size_t length;
        AheadSizes sizes;
    };
    const Case cases[] = {
        {100000, Sizes(4096, 8, 3)},  {100003, Sizes(1000, 3, 3)}, {100003, Sizes(7, 2, 1)},
        {100003, Sizes(188, 1, 2)},   {5000, Sizes(5000, 4, 3)},   {5000, Sizes(65536, 4, 8)},
        {300007, Sizes(4096, 32, 8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.length << " bytes in chunks of " << c.sizes.chunk << ", " << c.sizes.ahead
                     << " ahead, " << c.sizes.threads << " threads");
        const TestFile file("ahead.bin", c.length);
        const OpenedInput input(file.Name());
        Bytes taken;
        std::size_t chunks = 0;
        std::size_t offPage = 0;
        bool elsewhere = false;
        const std::thread::id caller = std::this_thread::get_id();
        // What prepare saw of each slot's chunk, on which thread.
        std::vector<Bytes> prepared(c.sizes.ahead);
        std::vector<std::thread::id> preparers(c.sizes.ahead);
        const std::optional<std::string> failure = ReadAhead(
            input, c.sizes,
            [&](std::size_t slot, std::span<const std::uint8_t> bytes) {
                prepared[slot].assign(bytes.begin(), bytes.end());
                preparers[slot] = std::this_thread::get_id();
            },
            [&](std::size_t slot, std::span<const std::uint8_t> bytes) {
                EXPECT_LE(bytes.size(), c.sizes.chunk);
                EXPECT_EQ(prepared[slot], Bytes(bytes.begin(), bytes.end()));
                EXPECT_NE(preparers[slot], caller);
                taken.insert(taken.end(), bytes.begin(), bytes.end());
                ++chunks;
                offPage += reinterpret_cast<std::uintptr_t>(bytes.data()) % kCopyAlignment != 0;
                elsewhere = elsewhere || std::this_thread::get_id() != caller;
                return true;
            });
        ASSERT_EQ(failure, "");
        EXPECT_EQ(taken, Bytes(file.Bytes().begin(), file.Bytes().end()));
        EXPECT_EQ(chunks, (c.length + c.sizes.chunk - 1) / c.sizes.chunk);
        EXPECT_EQ(offPage, 0u);
        EXPECT_FALSE(elsewhere);
    }
}

TEST(ThreadedReadAheadTest, ATakeThatSaysNoMoreEndsTheReading) {
    const TestFile file("stop.bin", 100000);
    std::size_t chunks = 0;
    const std::optional<std::string> failure =
        ReadAhead(OpenedInput(file.Name()), Sizes(1000, 8, 4), Unprepared,
                  [&](std::size_t, std::span<const std::uint8_t>) { return ++chunks < 3; });
    EXPECT_EQ(failure, "");
    EXPECT_EQ(chunks, 3u);
}

// The chunks before the one whose preparation threw are taken; then the exception comes.
TEST(ThreadedReadAheadTest, WhatPrepareThrowsReachesTheCallerInItsTurn) {
    const TestFile file("throws.bin", 100000);
    std::size_t chunks = 0;
    EXPECT_THROW(ReadAhead(
                     OpenedInput(file.Name()), Sizes(1000, 8, 4),
                     [&](std::size_t, std::span<const std::uint8_t> bytes) {
                         if (std::equal(bytes.begin(), bytes.end(), file.Bytes().begin() + 5000)) {
                             throw std::runtime_error("the sixth chunk");
                         }
                     },
                     [&](std::size_t, std::span<const std::uint8_t>) { return ++chunks != 0; }),
                 std::runtime_error);
    EXPECT_EQ(chunks, 5u);
}

// The file loses its bytes, or gains some, after the first chunk is taken: the reading says so,
// and the next file reads as it should.
TEST(ThreadedReadAheadTest, AFileThatShrinksOrGrowsWhileReadFailsAsChanged) {
    for (const std::uintmax_t changedLength : {std::uintmax_t{0}, std::uintmax_t{400001}}) {
        SCOPED_TRACE(testing::Message() << "changed to " << changedLength << " bytes");
        const TestFile file("changes.bin", 400000);
        const TestFile next("next.bin", 400000);
        // Two chunks ahead, so that most of the file is read after the change.
        const AheadSizes sizes = Sizes(4096, 2, 2);
        bool changed = false;
        const std::optional<std::string> failure =
            ReadAhead(OpenedInput(file.Name()), sizes, Unprepared,
                      [&](std::size_t, std::span<const std::uint8_t>) {
                          if (!std::exchange(changed, true)) {
                              std::filesystem::resize_file(file.Path(), changedLength);
                          }
                          return true;
                      });
        EXPECT_EQ(failure, kChangedWhileRead);

        std::size_t count = 0;
        const std::optional<std::string> nextFailure =
            ReadAhead(OpenedInput(next.Name()), sizes, Unprepared,
                      [&](std::size_t, std::span<const std::uint8_t> bytes) {
                          count += bytes.size();
                          return true;
                      });
        EXPECT_EQ(nextFailure, "");
        EXPECT_EQ(count, next.Bytes().size());
    }
}

// Nothing is read of an input that threads would not help: it is for reading in order.
TEST(ThreadedReadAheadTest, InputsBestReadInOrderAreNotRead) {
    const TestFile empty("empty.bin", 0);
    const TestFile small("small.bin", 5000);
    struct Case {
        const TestFile& file;
        AheadSizes sizes;
    };
    for (const Case& c : {Case{empty, Sizes(1000, 4, 3)}, Case{small, {5001, 1000, 4, 3, 4}},
                          Case{small, {1, 1000, 4, 3, 2}}, Case{small, {1, 1000, 4, 0, 4}}}) {
        SCOPED_TRACE(testing::Message() << c.file.Bytes().size() << " bytes, from " << c.sizes.from
                                        << ", " << c.sizes.cores << " cores");
        bool read = false;
        EXPECT_EQ(
            ReadAhead(OpenedInput(c.file.Name()), c.sizes, Unprepared,
                      [&](std::size_t, std::span<const std::uint8_t>) { return read = true; }),
            std::nullopt);
        EXPECT_FALSE(read);
    }
    bool read = false;
    EXPECT_EQ(ReadAhead(OpenedInput::StandardInput(), Sizes(1000, 4, 3), Unprepared,
                        [&](std::size_t, std::span<const std::uint8_t>) { return read = true; }),
              std::nullopt);
    EXPECT_FALSE(read);
}

}  // namespace
