// An opened input read in order: a named file from any offset, standard input when it is a pipe,
// the length a file had when opened, and a name that no file has; natively and under Wine, where
// names reach the system as UTF-16.
#include "runtime/opened_input.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <utility>

#include "tests/runtime/test_file.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define dup _dup
#define dup2 _dup2
#define close _close
#define write _write
#else
#include <unistd.h>
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// What input gives in order after skip, read through a chunk of chunkSize bytes; the reason of
// the skip's or the reading's failure in failure.
Bytes ReadAfter(OpenedInput& input, std::uint64_t skip, std::size_t chunkSize,
                std::string& failure) {
    Bytes chunk(chunkSize);
    Bytes bytes;
    failure = input.Skip(skip, chunk);
    while (failure.empty()) {
        const OpenedInput::Reading reading = input.Read(chunk);
        if (reading.count == 0) {
            failure = reading.failureReason;
            break;
        }
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + reading.count);
    }
    return bytes;
}

Bytes Tail(std::span<const std::uint8_t> bytes, std::uint64_t from) {
    return {
        bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(from, bytes.size())),
        bytes.end()};
}

// Standard input, for as long as it lives, reads from a pipe that holds bytes and then ends.
class PipedStandardInput {
  public:
    explicit PipedStandardInput(const Bytes& bytes) : saved_(dup(0)) {
        int ends[2];
#ifdef _WIN32
        _pipe(ends, 1 << 20, _O_BINARY);
#else
        EXPECT_EQ(pipe(ends), 0);
#endif
        EXPECT_EQ(write(ends[1], bytes.data(), static_cast<unsigned>(bytes.size())),
                  static_cast<int>(bytes.size()));
        close(ends[1]);
        dup2(ends[0], 0);
        close(ends[0]);
    }
    PipedStandardInput(const PipedStandardInput&) = delete;
    PipedStandardInput& operator=(const PipedStandardInput&) = delete;
    ~PipedStandardInput() {
        dup2(saved_, 0);
        close(saved_);
    }

  private:
    int saved_;
};

TEST(OpenedInputTest, AFileGivesItsBytesFromAnyOffset) {
    const TestFile file("顺序 ✓.bin", (std::size_t{1} << 20) + 5);
    struct Case {
        std::uint64_t skip;
        std::size_t chunk;
    };
    for (const Case c : {Case{0, 65536}, Case{1, 4095}, Case{65537, 1000},
                         Case{(std::uint64_t{1} << 20) + 4, 7}, Case{std::uint64_t{1} << 32, 16}}) {
        SCOPED_TRACE(testing::Message() << c.skip << " " << c.chunk);
        OpenedInput input(file.Name());
        ASSERT_TRUE(input.IsOpen()) << input.FailureReason();
        EXPECT_EQ(input.Length(), file.Bytes().size());
        std::string failure;
        EXPECT_EQ(ReadAfter(input, c.skip, c.chunk, failure), Tail(file.Bytes(), c.skip));
        EXPECT_EQ(failure, "");
    }
}

// A pipe has no length and is skipped by reading; its end ends the bytes without a failure.
TEST(OpenedInputTest, StandardInputFromAPipeIsReadInOrder) {
    // Fewer than a pipe holds, as they are written before they are read.
    Bytes bytes(50000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i % 253);
    }
    // CR LF and Ctrl+Z, which Windows would turn or stop at in text mode.
    bytes[10] = '\r';
    bytes[11] = '\n';
    bytes[12] = 0x1A;
    for (const std::uint64_t skip : {std::uint64_t{0}, std::uint64_t{11}, std::uint64_t{60000}}) {
        SCOPED_TRACE(skip);
        const PipedStandardInput piped(bytes);
        OpenedInput input = OpenedInput::StandardInput();
        ASSERT_TRUE(input.IsOpen());
        EXPECT_EQ(input.Length(), std::nullopt);
        std::string failure;
        EXPECT_EQ(ReadAfter(input, skip, 4096, failure), Tail(bytes, skip));
        EXPECT_EQ(failure, "");
    }
}

// The length is the one the file had when it was opened, kept however it changes; the current
// one tells whether it did, and a moved input keeps both.
TEST(OpenedInputTest, TheLengthAtOpeningIsKept) {
    const TestFile file("长度.bin", 5000);
    OpenedInput opened(file.Name());
    std::filesystem::resize_file(file.Path(), 7000);
    const OpenedInput input(std::move(opened));
    EXPECT_EQ(input.Length(), 5000u);
    EXPECT_EQ(input.CurrentLength(), 7000u);
    std::filesystem::resize_file(file.Path(), 100);
    EXPECT_EQ(input.Length(), 5000u);
    EXPECT_EQ(input.CurrentLength(), 100u);
}

TEST(OpenedInputTest, ANameThatNoFileHasIsMissing) {
    const TestFile file("存在.bin", 3);
    const OpenedInput input(file.Name() + ".gone");
    EXPECT_FALSE(input.IsOpen());
    EXPECT_TRUE(input.Missing());
    EXPECT_NE(input.FailureReason(), "");
}

}  // namespace
