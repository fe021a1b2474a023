// Windows of a file's mapping: the bytes they show, and a file that another process cuts short
// while one of its windows is being read. Natively the cut is a truncate(1); under Wine it is the
// same Linux program, started from the Windows side, which is the one way a Windows program can
// meet a file that shrinks under its view (Windows itself refuses to shorten a mapped file).
#include "runtime/file_windows.h"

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
        linuxPath_ = "/tmp/quilmar-file-windows-" + std::to_string(Id()) + "-" + name;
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

bool Same(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

TEST(FileWindowsTest, WindowsShowTheBytesAtAnyOffset) {
    const TestFile file("窗口.bin", (std::size_t{3} << 20) + 5);
    ASSERT_NE(file.Stream(), nullptr);
    EXPECT_EQ(RegularFileLength(file.Stream()), (std::uint64_t{3} << 20) + 5);
    struct Window {
        std::size_t offset;
        std::size_t length;
    };
    for (const Window window :
         {Window{0, (std::size_t{3} << 20) + 5}, Window{1, 4095}, Window{65537, 1 << 20},
          Window{(std::size_t{3} << 20) + 4, 1}, Window{100, 0}}) {
        SCOPED_TRACE(testing::Message() << window.offset << " " << window.length);
        bool same = false;
        const std::string failure = VisitFileWindow(
            file.Stream(), window.offset, window.length, [&](std::span<const std::uint8_t> bytes) {
                same = Same(bytes, file.Bytes(window.offset, window.length));
            });
        EXPECT_EQ(failure, "");
        EXPECT_TRUE(same);
    }
}

TEST(FileWindowsTest, PipesAreNoRegularFiles) {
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

// The file loses its bytes after the first page has been read: the rest of the window reads as
// zeros, the visit reports the change, and the next file reads as it should.
TEST(FileWindowsTest, FileCutShortDuringItsVisitIsReportedAndTheNextIsRead) {
    const TestFile cut("截断.bin", std::size_t{2} << 20);
    const TestFile next("下一个.bin", std::size_t{1} << 20);
    ASSERT_NE(cut.Stream(), nullptr);
    ASSERT_NE(next.Stream(), nullptr);
    bool truncated = false;
    bool firstPageRead = false;
    std::size_t nonZeroAfter = 0;
    const std::string failure = VisitFileWindow(
        cut.Stream(), 0, std::size_t{2} << 20, [&](std::span<const std::uint8_t> bytes) {
            firstPageRead = Same(bytes.first(4096), cut.Bytes(0, 4096));
            truncated = TruncateElsewhere(cut.LinuxPath());
            nonZeroAfter = static_cast<std::size_t>(
                std::count_if(bytes.begin() + 4096, bytes.end(), [](auto b) { return b != 0; }));
        });
    ASSERT_TRUE(truncated);
    EXPECT_TRUE(firstPageRead);
    EXPECT_EQ(failure, kChangedWhileRead);
    EXPECT_EQ(nonZeroAfter, 0u);

    bool same = false;
    EXPECT_EQ(VisitFileWindow(next.Stream(), 0, std::size_t{1} << 20,
                              [&](std::span<const std::uint8_t> bytes) {
                                  same = Same(bytes, next.Bytes(0, std::size_t{1} << 20));
                              }),
              "");
    EXPECT_TRUE(same);
}

// One thread's file is cut short while another thread is in the middle of its own window: only
// the first thread's visit fails, and the second reads every byte of its file.
TEST(ThreadedFileWindowsTest, CutOnOneThreadLeavesTheOthersWindowWhole) {
    const TestFile cut("cut.bin", std::size_t{2} << 20);
    const TestFile whole("whole.bin", std::size_t{2} << 20);
    std::promise<void> otherInside;
    std::promise<void> cutDone;
    std::future<void> cutDoneSeen = cutDone.get_future();
    auto other = std::async(std::launch::async, [&] {
        bool same = false;
        const std::string failure = VisitFileWindow(
            whole.Stream(), 0, std::size_t{2} << 20, [&](std::span<const std::uint8_t> bytes) {
                otherInside.set_value();
                if (cutDoneSeen.wait_for(kDeadline) == std::future_status::ready) {
                    same = Same(bytes, whole.Bytes(0, std::size_t{2} << 20));
                }
            });
        return failure.empty() && same;
    });
    ASSERT_EQ(otherInside.get_future().wait_for(kDeadline), std::future_status::ready);
    const std::string failure = VisitFileWindow(
        cut.Stream(), 0, std::size_t{2} << 20, [&](std::span<const std::uint8_t> bytes) {
            EXPECT_TRUE(TruncateElsewhere(cut.LinuxPath()));
            EXPECT_EQ(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), 0)),
                      bytes.size());
        });
    cutDone.set_value();
    EXPECT_EQ(failure, kChangedWhileRead);
    ASSERT_EQ(other.wait_for(kDeadline), std::future_status::ready);
    EXPECT_TRUE(other.get());
}

}  // namespace
