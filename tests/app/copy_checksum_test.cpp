#include "app/copy_checksum.h"
#include "tests/app/checker_test_fixture.h"

namespace {

const ShownMenu kMenuBeforeAResult{{"复制校验码", "与剪贴板中的校验码比较"}, {false, false}};
const ShownMenu kMenuWithAResult{{"复制校验码", "与剪贴板中的校验码比较"}, {true, true}};

class CopyChecksumTest : public CheckerTest {
  protected:
    static void Compute(const std::string& hex) {
        Type(hex);
        ComputeClicked();
        runtime.changes.clear();
    }
};

TEST_F(CopyChecksumTest, TheCopyKeyCopiesTheChecksumAsShown) {
    Compute("313233343536373839");

    CopyChecksum();

    EXPECT_EQ(runtime.clipboard, "376E6E7");
    EXPECT_TRUE(runtime.boxes.empty());
    EXPECT_TRUE(runtime.changes.empty());
}

TEST_F(CopyChecksumTest, BeforeTheFirstResultThereIsNothingToCopy) {
    CopyChecksum();
    EXPECT_EQ(runtime.clipboard, std::nullopt);

    runtime.menuChoice = 1;
    ChecksumMenuRequested();
    EXPECT_EQ(runtime.menus, std::vector<ShownMenu>{kMenuBeforeAResult});
    EXPECT_EQ(runtime.clipboard, std::nullopt);
    EXPECT_TRUE(runtime.boxes.empty());
}

TEST_F(CopyChecksumTest, TheMenuItemCopiesAndDismissingTheMenuDoesNot) {
    Compute("00");
    for (const int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        runtime.menus.clear();
        runtime.menuChoice = choice;

        ChecksumMenuRequested();

        EXPECT_EQ(runtime.menus, std::vector<ShownMenu>{kMenuWithAResult});
        EXPECT_EQ(runtime.clipboard,
                  choice == 1 ? std::optional<std::string>("4E08BFB4") : std::nullopt);
    }
}

TEST_F(CopyChecksumTest, AClipboardThatCannotBeHadIsReported) {
    Compute("00");
    runtime.clipboardBusy = true;

    CopyChecksum();

    EXPECT_EQ(runtime.boxes,
              (std::vector<ShownBox>{
                  {"剪贴板正被其他程序使用，校验码没有复制，请稍后再试！", kIconExclamation}}));
}

}  // namespace
