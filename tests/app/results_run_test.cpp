#include "app/results_run.h"

#include <vector>

#include "runtime/events.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/row_statuses.h"

namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::string_view kStopUnit = "停止";

void NoProgress(std::int32_t) {}

class ThreadedResultsRunTest : public ThreadedCheckerTest {
  protected:
    void SetUp() override {
        ThreadedCheckerTest::SetUp();
        for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin"}) {
            runtime.disk[std::string("Z:\\") + name] = FileWith("123456789");
            rows.push_back({.name = name, .path = std::string("Z:\\") + name, .listed = 0x376E6E7});
        }
    }

    std::vector<ResultRow> rows;
};

TEST_F(ThreadedResultsRunTest, AStopKeepsWhatIsDoneAndStopsTheRest) {
    FakeFile& slow = runtime.disk["Z:\\c.bin"];
    slow.length = 8 * kMiB;
    slow.blockPosition = 4 * kMiB;
    runtime.whileServing = [] {
        if (ReadIsBlocked()) {
            RaiseUnitEvent(kStopUnit, kClickedEvent);
        }
        return true;
    };
    std::vector<std::string> finished;

    const bool ended = RunResults(
        rows, kStopUnit,
        [&finished](const ResultRow& row) {
            finished.push_back(row.name);
            return true;
        },
        NoProgress);

    EXPECT_FALSE(ended);
    EXPECT_EQ(finished, (std::vector<std::string>{"a.bin", "b.bin", "c.bin"}));
    EXPECT_EQ(RowStatuses(rows),
              (std::vector<std::string>{"c.bin 已停止", "d.bin 已停止", "a.bin OK", "b.bin OK"}));
    EXPECT_TRUE(runtime.openFiles.empty()) << "every file closed";
}

TEST_F(ThreadedResultsRunTest, AFinishedRunShowsFailuresFirst) {
    rows[1].listed = 0x12345678;
    rows[3].listed = 0xE7E67603;

    EXPECT_TRUE(RunResults(
        rows, kStopUnit, [](const ResultRow&) { return true; }, NoProgress));

    EXPECT_EQ(
        RowStatuses(rows),
        (std::vector<std::string>{
            "b.bin FAILED",
            "d.bin FAILED：列表中的值是同一数据的计算结果的字节逆序（按小端顺序存放的校验码）",
            "a.bin OK", "c.bin OK"}));
}

}  // namespace
