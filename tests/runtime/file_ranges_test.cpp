// A file's bytes read by position: the bytes each range gives, one file read by two threads at
// once, and a file that another process cuts short while it is being read, natively and under
// Wine, where the cut comes from the same Linux program started from the Windows side.
#include "runtime/file_ranges.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "runtime/console_text.h"

#ifdef _WIN32
#include <windows.h>

#include "runtime/win32/utf16.h"
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr auto kDeadline = std::chrono::seconds(20);

// Cuts the file called path (a Linux path) to nothing from another process, and waits for that.
bool TruncateElsewhere(const std::string& path) {
#ifdef _WIN32
    std::wstring command = ToWide("/usr/bin/truncate -s 0 \"" + path + "\"");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\usr\\bin\\truncate", command.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine runs a Linux program outside its own processes, so its handle does not tell when it
    // has ended: the file's length does.
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    const std::wstring file = ToWide("Z:" + path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    while (std::chrono::steady_clock::now() < deadline) {
        if (GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) &&
            data.nFileSizeLow == 0 && data.nFileSizeHigh == 0) {
            return true;
        }
        Sleep(1);
    }
    return false;
#else
    const char* arguments[] = {"truncate", "-s", "0", path.c_str(), nullptr};
    pid_t child = 0;
    int status = 0;
    return posix_spawnp(&child, "truncate", nullptr, nullptr, const_cast<char* const*>(arguments),
                        environ) == 0 &&
           waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

// A file of the test, of count bytes that are never zero, removed at the end. Its folder is one
// that both a native and, as Z:, a Wine program reach by a Linux path; its name is not ASCII.
class TestFile {
  public:
    TestFile(const std::string& name, std::size_t count) : bytes_(count) {
        for (std::size_t i = 0; i < count; ++i) {
            bytes_[i] = static_cast<std::uint8_t>(1 + i % 251);
        }
        linuxPath_ = "/tmp/quilmar-file-ranges-" + std::to_string(Id()) + "-" + name;
#ifdef _WIN32
        path_ = "Z:" + linuxPath_;
#else
        path_ = linuxPath_;
#endif
        std::ofstream(fs::u8path(path_), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes_.data()),
                   static_cast<std::streamsize>(count));
        stream_ = OpenForReading(path_).stream;
    }
    TestFile(const TestFile&) = delete;
    TestFile& operator=(const TestFile&) = delete;
    ~TestFile() {
        if (stream_ != nullptr) {
            std::fclose(stream_);
        }
        fs::remove(fs::u8path(path_));
    }

    std::FILE* Stream() const {
        return stream_;
    }
    const std::string& LinuxPath() const {
        return linuxPath_;
    }
    std::span<const std::uint8_t> Bytes(std::size_t offset, std::size_t count) const {
        return std::span(bytes_).subspan(offset, count);
    }

  private:
    static unsigned long Id() {
#ifdef _WIN32
        return GetCurrentProcessId();
#else
        return static_cast<unsigned long>(getpid());
#endif
    }

    std::vector<std::uint8_t> bytes_;
    std::string linuxPath_;
    std::string path_;
    std::FILE* stream_ = nullptr;
};

// The bytes of [offset, offset + length) as ReadFileRange hands them over, read through a chunk
// of chunkSize bytes; the reason it returned in failure.
std::vector<std::uint8_t> RangeOf(const TestFile& file, std::uint64_t offset, std::uint64_t length,
                                  std::size_t chunkSize, std::string& failure) {
    std::vector<std::uint8_t> chunk(chunkSize);
    std::vector<std::uint8_t> bytes;
    failure = ReadFileRange(file.Stream(), offset, length, chunk,
                            [&](std::span<const std::uint8_t> piece) {
                                bytes.insert(bytes.end(), piece.begin(), piece.end());
                            });
    return bytes;
}

std::vector<std::uint8_t> Copy(std::span<const std::uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(FileRangesTest, RangesGiveTheirBytesAtAnyOffset) {
    const TestFile file("范围.bin", (std::size_t{1} << 20) + 5);
    ASSERT_NE(file.Stream(), nullptr);
    EXPECT_EQ(RegularFileLength(file.Stream()), (std::uint64_t{1} << 20) + 5);
    struct Range {
        std::size_t offset;
        std::size_t length;
        std::size_t chunk;
    };
    for (const Range range :
         {Range{0, (std::size_t{1} << 20) + 5, 65536}, Range{1, 4095, 4096},
          Range{65537, 300000, 1000}, Range{(std::size_t{1} << 20) + 4, 1, 7}, Range{100, 0, 16}}) {
        SCOPED_TRACE(testing::Message() << range.offset << " " << range.length);
        std::string failure;
        EXPECT_EQ(RangeOf(file, range.offset, range.length, range.chunk, failure),
                  Copy(file.Bytes(range.offset, range.length)));
        EXPECT_EQ(failure, "");
    }
}

TEST(FileRangesTest, ReadFileIsCachedWhereTheSystemTells) {
    const TestFile file("cached.bin", std::size_t{3} << 20);
    std::string failure;
    RangeOf(file, 0, std::size_t{3} << 20, 65536, failure);
#ifdef _WIN32
    EXPECT_FALSE(FileCached(file.Stream(), std::size_t{3} << 20));
#else
    EXPECT_TRUE(FileCached(file.Stream(), std::size_t{3} << 20));
#endif
}

TEST(FileRangesTest, PipesAreNoRegularFiles) {
#ifdef _WIN32
    HANDLE read = nullptr;
    HANDLE write = nullptr;
    ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 0));
    std::FILE* stream = _fdopen(_open_osfhandle(reinterpret_cast<intptr_t>(read), 0), "rb");
    CloseHandle(write);
#else
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::FILE* stream = fdopen(ends[0], "rb");
    close(ends[1]);
#endif
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(RegularFileLength(stream), std::nullopt);
    std::fclose(stream);
}

// The file loses its bytes after the first piece has been read: the reading reports the change,
// and the next file reads as it should.
TEST(FileRangesTest, FileCutShortDuringItsReadingIsReportedAndTheNextIsRead) {
    const TestFile cut("截断.bin", std::size_t{2} << 20);
    const TestFile next("下一个.bin", std::size_t{1} << 20);
    ASSERT_NE(cut.Stream(), nullptr);
    ASSERT_NE(next.Stream(), nullptr);
    std::vector<std::uint8_t> chunk(65536);
    bool truncated = false;
    std::size_t pieces = 0;
    const std::string failure = ReadFileRange(
        cut.Stream(), 0, std::size_t{2} << 20, chunk, [&](std::span<const std::uint8_t>) {
            if (++pieces == 1) {
                truncated = TruncateElsewhere(cut.LinuxPath());
            }
        });
    ASSERT_TRUE(truncated);
    EXPECT_EQ(pieces, 1u);
    EXPECT_EQ(failure, kChangedWhileRead);

    std::string nextFailure;
    EXPECT_EQ(RangeOf(next, 0, std::size_t{1} << 20, 65536, nextFailure),
              Copy(next.Bytes(0, std::size_t{1} << 20)));
    EXPECT_EQ(nextFailure, "");
}

// Two threads read the two halves of one file at once, as the parts of a large file are read.
TEST(ThreadedFileRangesTest, HalvesOfOneFileReadAtOnce) {
    const TestFile file("halves.bin", (std::size_t{4} << 20) + 3);
    const std::size_t half = std::size_t{2} << 20;
    std::string secondFailure;
    auto second = std::async(std::launch::async,
                             [&] { return RangeOf(file, half, half + 3, 65536, secondFailure); });
    std::string firstFailure;
    EXPECT_EQ(RangeOf(file, 0, half, 65536, firstFailure), Copy(file.Bytes(0, half)));
    ASSERT_EQ(second.wait_for(kDeadline), std::future_status::ready);
    EXPECT_EQ(second.get(), Copy(file.Bytes(half, half + 3)));
    EXPECT_EQ(firstFailure, "");
    EXPECT_EQ(secondFailure, "");
}

}  // namespace
