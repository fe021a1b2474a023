#include "app/results_view.h"

#include <string>
#include <vector>

#include "app/folder_walk.h"
#include "app/results_window.h"
#include "runtime/events.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/units_double.h"

namespace {

const std::string kFolder = "Z:\\发布";

// A folder of three files, shown in the results window as the program shows it.
class ResultsViewTest : public CheckerTest {
  protected:
    void SetUp() override {
        CheckerTest::SetUp();
        runtime.folders = {kFolder};
        runtime.disk[kFolder + "\\b.bin"] = FileWith("a");
        runtime.disk[kFolder + "\\a.bin"] = FileWith("123456789");
        runtime.disk[kFolder + "\\c.bin"] = FileWith("");
    }

    static void Show() { ShowResults(RowsUnderFolder(kFolder), kFolder); }

    // The rows as the list view shows them: "name checksum status".
    static std::vector<std::string> Shown() {
        std::vector<std::string> rows;
        for (const std::vector<std::string>& cells : runtime.listRows[std::string(列表1)]) {
            rows.push_back(cells[0] + " " + cells[2] + " " + cells[3]);
        }
        return rows;
    }
};

TEST_F(ResultsViewTest, AColumnClickSortsByItAndASecondOneTheOtherWayRound) {
    Show();
    ASSERT_EQ(Shown(), (std::vector<std::string>{"a.bin 376E6E7 已计算", "b.bin E66C6494 已计算",
                                                 "c.bin FFFFFFFF 已计算"}));

    runtime.clickedColumn = 2;
    ResultsColumnClicked();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a.bin 376E6E7 已计算", "b.bin E66C6494 已计算",
                                                 "c.bin FFFFFFFF 已计算"}));
    ResultsColumnClicked();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"c.bin FFFFFFFF 已计算", "b.bin E66C6494 已计算",
                                                 "a.bin 376E6E7 已计算"}));

    // What the copy key copies follows the order shown.
    runtime.selectedRows = {0, 2};
    CopyResultRows();
    EXPECT_EQ(runtime.clipboard, "FFFFFFFF  c.bin\r\n376E6E7  a.bin\r\n");
}

TEST_F(ResultsViewTest, TheStatusLineCountsTheRunAndTheStopButtonEndsDisabled) {
    Show();

    EXPECT_TRUE(UnitText(标签4, kLabelCaption).starts_with("已完成 3 / 3 个文件，10 B，"))
        << UnitText(标签4, kLabelCaption);
    EXPECT_EQ(UnitNumber(按钮4, kDisabled), 1);
    EXPECT_EQ(runtime.openedWindows, std::vector<int>{kResultsWindowId});
}

// While the run goes on the window is served with the routines held: a click on 按钮4 or the
// window's closing stops the run there, what was shown staying.
TEST_F(ResultsViewTest, AStopInTheMiddleKeepsTheFirstAndStopsTheRest) {
    SetEventBindings({});
    runtime.disk[kFolder + "\\b.bin"].blockPosition = 0;
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing the window" : "按钮4");
        ResetBlockedRead();
        runtime.listRows.clear();
        // Once the first row shows and the second one's read waits.
        runtime.whileServing = [closing] {
            if (!ReadIsBlocked() || runtime.listRows[std::string(列表1)].size() != 1) {
                return true;
            }
            if (closing) {
                runtime.openWindows.erase(kResultsWindowId);
                RaiseUnitEvent(窗口2, kWindowClosingEvent);
            } else {
                RaiseUnitEvent(按钮4, kClickedEvent);
            }
            return true;
        };

        Show();

        if (closing) {
            EXPECT_EQ(Shown(), std::vector<std::string>{"a.bin 376E6E7 已计算"});
        } else {
            EXPECT_EQ(Shown(), (std::vector<std::string>{"b.bin  已停止", "c.bin  已停止",
                                                         "a.bin 376E6E7 已计算"}));
        }
        EXPECT_TRUE(runtime.openFiles.empty());
        EXPECT_TRUE(NoInputOpen());
    }
}

}  // namespace
