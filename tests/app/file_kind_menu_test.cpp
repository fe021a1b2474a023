#include "app/copy_checksum.h"
#include "core/crc32.h"
#include "runtime/events.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/units_double.h"
#include "tests/support/file_kind_samples.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(Kinds, FileKindMenuTest,
                         ::testing::Values(KindItemCase{"Image",
                                                        std::string(kIntelHexSample),
                                                        "按固件映像计算",
                                                        {kIntelHexSampleBox, kIconInformation}},
                                           KindItemCase{"Stream",
                                                        SampleStream(5, 2),
                                                        "检查传输流",
                                                        {kSampleStreamBox, kIconExclamation}}),
                         [](const auto& info) { return info.param.name; });

// The item is there while the file is chosen, and its computation still computes the file.
TEST_F(CheckerTest, TheItemGoesWithTheChosenFile) {
    runtime.disk["Z:\\fw.hex"] = FileWith(kIntelHexSample);
    Choose("Z:\\fw.hex");
    runtime.menuChoice = 3;
    ChecksumMenuRequested();
    ComputeClicked();
    runtime.menuChoice = 0;
    ChecksumMenuRequested();

    EXPECT_EQ(runtime.menus,
              (std::vector<ShownMenu>{MenuWith(false, "按固件映像计算"), MenuWith(true, {})}));
    EXPECT_EQ(runtime.boxes.size(), 1u);
    EXPECT_EQ(UnitText(标签2, kLabelCaption),
              FormatChecksum(CrcOverBytes(
                  std::span(reinterpret_cast<const std::uint8_t*>(kIntelHexSample.data()),
                            kIntelHexSample.size()),
                  static_cast<std::int64_t>(kIntelHexSample.size()))));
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
    runtime.disk["Z:\\capture.ts"] = FileWith(SampleStream(5, 2));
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
    runtime.disk["Z:\\big.ts"] = FileWith(SampleStream(5, 2));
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
