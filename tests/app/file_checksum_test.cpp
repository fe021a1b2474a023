#include <random>

#include "core/crc32.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/units_double.h"
#include "tests/support/crc_after_zeros.h"

namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::int64_t kGiB = std::int64_t{1} << 30;

std::string RandomBytes(std::int64_t count) {
    std::mt19937 generator(20261215);
    std::string bytes(static_cast<std::size_t>(count), '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(generator());
    }
    return bytes;
}

// Reading a file in pieces gives exactly the checksum of its whole content at once, whichever
// side of a piece boundary the file ends on.
TEST_F(CheckerTest, AFileGivesTheChecksumOfItsWholeContent) {
    for (const std::int64_t size :
         {std::int64_t{1}, kMiB - 1, kMiB, kMiB + 1, 4 * kMiB - 1, 4 * kMiB, 4 * kMiB + 1}) {
        SCOPED_TRACE(size);
        const std::string content = RandomBytes(size);
        runtime.disk["Z:\\random.bin"] = FileWith(content);
        Choose("Z:\\random.bin");
        const auto bytes =
            std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size());

        ComputeClicked();

        EXPECT_EQ(UnitText(标签2, kLabelCaption), FormatChecksum(CrcOverBytes(bytes, size)));
    }
}

// Files of 2 GiB and more count in full, read through a buffer of constant size. The content is
// "123456789" then zeros: the register after "123456789" is the catalogue check value.
TEST_F(CheckerTest, FilesOfTwoGibibytesAndMoreCountInFull) {
    for (const std::int64_t length : {2 * kGiB + 9, 4 * kGiB + 9}) {
        SCOPED_TRACE(length);
        runtime.disk["Z:\\huge.bin"] = FileWith("123456789");
        runtime.disk["Z:\\huge.bin"].length = length;
        Choose("Z:\\huge.bin");

        ComputeClicked();

        EXPECT_EQ(UnitText(标签2, kLabelCaption),
                  FormatChecksum(CrcAfterZeros(0x0376E6E7, length - 9)));
        EXPECT_LE(runtime.largestRead, static_cast<std::size_t>(4 * kMiB));
    }
}

TEST_F(CheckerTest, AFileComputationRebuildsTheTable) {
    runtime.disk["Z:\\a.bin"] = FileWith("a");
    Choose("Z:\\a.bin");

    ComputeClicked();

    EXPECT_EQ(crcTable[2], 0x04C11DB7);
    EXPECT_EQ(crcTable[256], static_cast<std::int32_t>(0xB1F740B4));
}

struct ReadProblem {
    const char* name;
    void (*cause)(FakeFile&);
    void (*remedy)(FakeFile&);
    std::string reason;
};

class ThreadedReadProblemTest : public ThreadedCheckerTest,
                                public ::testing::WithParamInterface<ReadProblem> {};

// No checksum from part of a file. The file stays chosen and open, as the window still says,
// so the user can compute again once the cause is gone, or choose another file.
TEST_P(ThreadedReadProblemTest, IsReportedAndLeavesTheFileChosen) {
    runtime.disk["Z:\\a.bin"] = FileWith("123456789");
    GetParam().cause(runtime.disk["Z:\\a.bin"]);
    Choose("Z:\\a.bin");
    const FileNumber chosen = openFileNumber;
    Type("00");

    ComputeClicked();

    EXPECT_EQ(
        runtime.boxes,
        (std::vector<ShownBox>{
            {"读取数据文件出错，没有计算校验码。\r\n原因：" + GetParam().reason, kIconStop}}));
    EXPECT_TRUE(runtime.changes.empty());
    EXPECT_EQ(UnitText(编辑框2, kEditText), "00");
    EXPECT_EQ(openFileNumber, chosen);
    EXPECT_TRUE(IsOpen(chosen));

    GetParam().remedy(runtime.disk["Z:\\a.bin"]);
    ComputeClicked();
    EXPECT_EQ(UnitText(标签2, kLabelCaption), "376E6E7");
}

INSTANTIATE_TEST_SUITE_P(
    Problems, ThreadedReadProblemTest,
    ::testing::Values(ReadProblem{"ReadFails",
                                  [](FakeFile& file) { file.readFailure = "设备未就绪"; },
                                  [](FakeFile& file) { file.readFailure.clear(); }, "设备未就绪"},
                      ReadProblem{"FileShrankWhileRead", [](FakeFile& file) { file.readable = 5; },
                                  [](FakeFile& file) { file.readable = -1; },
                                  "读到的数据比文件长度少，文件可能正在被修改"},
                      ReadProblem{"LengthUnknown", [](FakeFile& file) { file.length = -1; },
                                  [](FakeFile& file) { file.length = 9; }, "无法得到文件的长度"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
