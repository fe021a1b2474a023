#include <windows.h>
#include <winioctl.h>

#include <array>
#include <set>

#include <gtest/gtest.h>

#include "app/file_checksum.h"
#include "core/crc32.h"
#include "runtime/files.h"
#include "runtime/win32/files_win32.h"
#include "runtime/win32/system_error_text.h"
#include "runtime/win32/utf16.h"
#include "runtime/win32/window_file_work.h"
#include "tests/support/crc_after_zeros.h"
#include "tests/win32/support/temp_folder.h"

namespace {

class FilesTest : public ::testing::Test {
  protected:
    void TearDown() override { CloseAllFiles(); }

    static std::string Read(FileNumber file, std::size_t count) {
        std::string bytes(count, '\0');
        const FileReading reading =
            ReadFileBytes(file, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), count));
        EXPECT_EQ(reading.failureReason, "");
        bytes.resize(reading.count);
        return bytes;
    }

    TempFolder folder;
};

TEST_F(FilesTest, NumbersAreOpaqueAndDistinct) {
    const std::string path = folder.Write("a.bin", "abc");
    std::set<FileNumber> numbers;
    for (int opening = 0; opening < 8; ++opening) {
        const FileNumber number = OpenFileForReading(path).number;
        EXPECT_GE(number, 0x10000u) << "looks like a small counter";
        EXPECT_FALSE(numbers.contains(number + 1) || numbers.contains(number - 1));
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), 8u);
}

TEST_F(FilesTest, NumbersThatAreNotOpenAreIgnoredSilently) {
    const FileNumber open = OpenFileForReading(folder.Write("a.bin", "abcdef")).number;
    const FileNumber closed = OpenFileForReading(folder.Path("a.bin")).number;
    CloseFile(closed);
    for (const FileNumber number : {FileNumber{0}, closed, open ^ 0x5A5A5A5Au}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(FileLength(number), -1);
        MoveToFileStart(number);
        EXPECT_EQ(Read(number, 4), "");
        CloseFile(number);
    }
    EXPECT_EQ(Read(open, 4), "abcd") << "the open file was not touched";
}

TEST_F(FilesTest, ReadsStopAtTheEndAndMoveToStartRewinds) {
    const FileNumber file = OpenFileForReading(folder.Write("a.bin", "0123456789")).number;
    EXPECT_EQ(FileLength(file), 10);
    EXPECT_EQ(Read(file, 4), "0123");
    EXPECT_EQ(Read(file, 100), "456789");
    EXPECT_EQ(Read(file, 100), "");
    MoveToFileStart(file);
    EXPECT_EQ(Read(file, 100), "0123456789");
}

// Names are UTF-8 and open by their UTF-16 form: no ANSI code page spells this one.
TEST_F(FilesTest, ANameInAnyScriptOpens) {
    const FileNumber file = OpenFileForReading(folder.Write("한글 ✓ 数据.bin", "123456789")).number;
    ASSERT_NE(file, 0u);
    EXPECT_EQ(Read(file, 100), "123456789");
}

TEST_F(FilesTest, AFileThatCannotBeWrittenStillOpensForReading) {
    const std::string path = folder.Write("locked.bin", "123456789");
    // Running as root, Wine would open a read-only file for writing anyway; a handle that
    // refuses to share writing makes any write-access open fail, as a read-only file would.
    const HANDLE holder = CreateFileW(ToWide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const HANDLE forWriting = CreateFileW(ToWide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_EQ(forWriting, INVALID_HANDLE_VALUE) << "the file must refuse writing";

    const FileOpening opening = OpenFileForReading(path);

    EXPECT_NE(opening.number, 0u);
    EXPECT_EQ(Read(opening.number, 9), "123456789");
    CloseHandle(holder);
}

TEST_F(FilesTest, AFailedOpenGivesZeroAndTheSystemsReason) {
    const FileOpening opening = OpenFileForReading(folder.Path("missing.bin"));

    EXPECT_EQ(opening.number, 0u);
    EXPECT_EQ(opening.failureReason, SystemErrorText(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(opening.failureReason.empty());
}

TEST_F(FilesTest, CloseAllFilesClosesEveryOpenFile) {
    const std::string path = folder.Write("a.bin", "abc");
    const std::array files = {OpenFileForReading(path).number, OpenFileForReading(path).number};

    CloseAllFiles();

    for (const FileNumber file : files) {
        EXPECT_EQ(FileLength(file), -1);
    }
}

// A sparse file just over 4 GiB with "123456789" at its start: the length is not cut to 32
// bits, and the checksum streamed over the whole file is right.
TEST_F(FilesTest, AFileOverFourGibibytesCountsInFull) {
    constexpr std::int64_t kLength = (std::int64_t{4} << 30) + 9;
    const std::string path = folder.Write("huge.bin", "123456789");
    {
        const HANDLE handle = CreateFileW(ToWide(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE);
        DWORD returned = 0;
        DeviceIoControl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = kLength;
        ASSERT_TRUE(SetFilePointerEx(handle, end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(handle));
        CloseHandle(handle);
    }
    const FileNumber file = OpenFileForReading(path).number;
    crcTable.Allocate(256);
    SetFileWorkPlatform(WindowFileWorkPlatform());

    EXPECT_EQ(FileLength(file), kLength);
    const FileChecksum checksum = ChecksumOfFile(file, "", [](std::int32_t) {});
    EXPECT_EQ(checksum.failureReason, "");
    EXPECT_EQ(checksum.crc, CrcAfterZeros(0x0376E6E7, kLength - 9));
    crcTable.Release();
}

}  // namespace
