#include "app/copy_checksum.h"
#include "core/crc32.h"
#include "runtime/events.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/units_double.h"
#include "tests/formats/ts_writer.h"

namespace {

// 10 bytes at 0x08000000, a gap of 22 bytes, 3 bytes at 0x08000020; its values are quilmar-crc's.
constexpr std::string_view kIntelHex =
    ":020000040800F2\r\n"
    ":0A0000000102030405060708090ABF\r\n"
    ":03002000AABBCCAC\r\n"
    ":00000001FF\r\n";
const std::string kImageBox =
    "固件映像（Intel HEX）\r\n"
    "地址：0x08000000 至 0x08000022，共 35 字节\r\n"
    "未写入的地址填充 FF：1 处，共 22 字节\r\n"
    "CRC-32/MPEG-2：AD8F5FDE\r\n"
    "STM32 CRC 单元按 32 位小端字输入的结果（末尾不足 4 字节补 FF）：50C5A0B7";

// Five rounds of a PAT and a PMT on PID 0x1000, the third PMT with a bad CRC.
std::string StreamWithABadCrc() {
    StreamWriter writer;
    const Bytes pmt = PmtSection(1, {{0x02, 0x0100}});
    for (int round = 0; round < 5; ++round) {
        writer.Sections(0x0000, {PatSection({{1, 0x1000}})});
        writer.Sections(0x1000, {round == 2 ? WithBadCrc(pmt) : pmt});
        writer.Filler();
    }
    const Bytes stream = writer.Stored();
    return {stream.begin(), stream.end()};
}
const std::string kStreamBox =
    "传输流：188 字节的包，共 15 个包\r\n"
    "PID 0x0000：5 个段，CRC 正确 5，CRC 错误 0\r\n"
    "PID 0x1000：5 个段，CRC 正确 4，CRC 错误 1\r\n"
    "第一个 CRC 错误的段：PID 0x1000，PMT (0x02)，从第 8 个包开始（偏移 1321 字节）";

const std::vector<std::string> kMenuTexts = {"复制校验码", "与剪贴板中的校验码比较"};

ShownMenu MenuWith(bool shown, std::optional<std::string> kindItem) {
    ShownMenu menu{kMenuTexts, {shown, shown}};
    if (kindItem) {
        menu.texts.push_back(*kindItem);
        menu.enabled.push_back(true);
    }
    return menu;
}

struct KindItemCase {
    const char* name;
    std::string content;
    std::string item;
    ShownBox box;
};

class FileKindMenuTest : public CheckerTest, public ::testing::WithParamInterface<KindItemCase> {};

// The item tells what the chosen file holds and leaves the window as it was: the file stays
// chosen for its computation.
TEST_P(FileKindMenuTest, AChosenFileOfTheKindHasTheItemAndItsBox) {
    runtime.disk["Z:\\data.bin"] = FileWith(GetParam().content);
    Choose("Z:\\data.bin");
    runtime.menuChoice = 3;

    ChecksumMenuRequested();

    EXPECT_EQ(runtime.menus, std::vector<ShownMenu>{MenuWith(false, GetParam().item)});
    EXPECT_EQ(runtime.boxes, std::vector<ShownBox>{GetParam().box});
    EXPECT_TRUE(runtime.changes.empty());
    EXPECT_TRUE(IsOpen(openFileNumber));
    EXPECT_EQ(runtime.openFiles.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FileKindMenuTest,
    ::testing::Values(
        KindItemCase{
            "Image", std::string(kIntelHex), "按固件映像计算", {kImageBox, kIconInformation}},
        KindItemCase{"Stream", StreamWithABadCrc(), "检查传输流", {kStreamBox, kIconExclamation}}),
    [](const auto& info) { return info.param.name; });

// The item is there while the file is chosen, and its computation still computes the file.
TEST_F(CheckerTest, TheItemGoesWithTheChosenFile) {
    runtime.disk["Z:\\fw.hex"] = FileWith(kIntelHex);
    Choose("Z:\\fw.hex");
    ChecksumMenuRequested();
    ComputeClicked();
    ChecksumMenuRequested();

    EXPECT_EQ(runtime.menus,
              (std::vector<ShownMenu>{MenuWith(false, "按固件映像计算"), MenuWith(true, {})}));
    EXPECT_EQ(
        UnitText(标签2, kLabelCaption),
        FormatChecksum(CrcOverBytes(
            std::span(reinterpret_cast<const std::uint8_t*>(kIntelHex.data()), kIntelHex.size()),
            static_cast<std::int64_t>(kIntelHex.size()))));
}

// Hexadecimal data and other files keep the menu of two items.
TEST_F(CheckerTest, HexDataAndOtherFilesHaveNoItem) {
    Type("3A30303030303030314646");  // ":00000001FF" as hexadecimal digits
    ComputeClicked();
    ChecksumMenuRequested();
    runtime.disk["Z:\\fw.hex"] = FileWith("123456789");
    Choose("Z:\\fw.hex");
    ChecksumMenuRequested();

    EXPECT_EQ(runtime.menus, (std::vector<ShownMenu>{MenuWith(true, {}), MenuWith(true, {})}));
    EXPECT_TRUE(runtime.boxes.empty());
}

TEST_F(CheckerTest, AFileThatNoLongerReadsIsReportedAsAComputationReportsIt) {
    runtime.disk["Z:\\capture.ts"] = FileWith(StreamWithABadCrc());
    runtime.disk["Z:\\capture.ts"].length = std::int64_t{2} << 20;
    Choose("Z:\\capture.ts");
    runtime.menuChoice = 3;
    runtime.disk["Z:\\capture.ts"].readFailure = "The device is not ready.";
    runtime.disk["Z:\\capture.ts"].failurePosition = std::int64_t{1} << 20;

    ChecksumMenuRequested();

    EXPECT_EQ(
        runtime.boxes,
        (std::vector<ShownBox>{
            {"读取数据文件出错，没有计算校验码。\r\n原因：The device is not ready.", kIconStop}}));
    EXPECT_TRUE(IsOpen(openFileNumber));
}

// A long reading shows its progress and 按钮3 cancels it: no box, the window as it was.
TEST_F(ThreadedCheckerTest, TheItemsReadingShowsProgressAndCancels) {
    runtime.disk["Z:\\big.ts"] = FileWith(StreamWithABadCrc());
    runtime.disk["Z:\\big.ts"].length = std::int64_t{8} << 20;
    runtime.disk["Z:\\big.ts"].blockPosition = std::int64_t{4} << 20;
    Choose("Z:\\big.ts");
    runtime.menuChoice = 3;
    std::string progress;
    runtime.whileServing = [&] {
        if (ReadIsBlocked() && progress.empty()) {
            progress = UnitText(标签2, kLabelCaption);
            RaiseUnitEvent(按钮3, kClickedEvent);
        }
        return true;
    };

    ChecksumMenuRequested();

    EXPECT_EQ(progress, "计算中 50%");
    EXPECT_TRUE(runtime.boxes.empty());
    EXPECT_EQ(UnitText(按钮3, kButtonCaption), "计  算");
    EXPECT_EQ(UnitText(标签2, kLabelCaption), "");
    EXPECT_TRUE(IsOpen(openFileNumber));
}

}  // namespace
