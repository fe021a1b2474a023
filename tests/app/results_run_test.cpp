#include "app/results_run.h"

#include <chrono>
#include <span>
#include <vector>

#include "app/result_rows.h"
#include "runtime/events.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/row_statuses.h"

namespace {

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr std::string_view kStopUnit = "停止";

class ThreadedResultsRunTest : public ThreadedCheckerTest {
  protected:
    void SetUp() override {
        ThreadedCheckerTest::SetUp();
        for (const char* name : {"a.bin", "b.bin", "c.bin", "d.bin"}) {
            AddFile(name, "123456789");
        }
    }

    void AddFile(const std::string& name, std::string_view content) {
        runtime.disk["Z:\\" + name] = FileWith(content);
        rows.push_back({.name = name, .path = "Z:\\" + name, .listed = 0x376E6E7});
    }

    // Runs the rows, keeping the names of the rows handed over, batch by batch.
    bool Run() {
        return RunResults(rows, kStopUnit, [this](std::span<const ResultRow> finished) {
            batches.emplace_back();
            for (const ResultRow& row : finished) {
                batches.back().push_back(row.name);
            }
            return true;
        });
    }

    std::vector<std::string> Handed() const {
        std::vector<std::string> names;
        for (const std::vector<std::string>& batch : batches) {
            names.insert(names.end(), batch.begin(), batch.end());
        }
        return names;
    }

    std::vector<ResultRow> rows;
    std::vector<std::vector<std::string>> batches;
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

    EXPECT_FALSE(Run());

    EXPECT_EQ(Handed(), (std::vector<std::string>{"a.bin", "b.bin", "c.bin"}));
    EXPECT_EQ(RowStatuses(rows),
              (std::vector<std::string>{"c.bin 已停止", "d.bin 已停止", "a.bin OK", "b.bin OK"}));
    EXPECT_TRUE(runtime.openFiles.empty()) << "every file closed";
    EXPECT_TRUE(NoInputOpen()) << "every file closed";
}

TEST_F(ThreadedResultsRunTest, AFinishedRunShowsFailuresFirst) {
    rows[1].listed = 0x12345678;
    rows[3].listed = 0xE7E67603;

    EXPECT_TRUE(Run());

    EXPECT_EQ(
        RowStatuses(rows),
        (std::vector<std::string>{
            "b.bin FAILED",
            "d.bin FAILED：列表中的值是同一数据的计算结果的字节逆序（按小端顺序存放的校验码）",
            "a.bin OK", "c.bin OK"}));
}

// A run longer than a tenth of a second hands its rows over in several batches while it goes
// on: each row once, in the order of the run, the rows already judged left as they are.
TEST_F(ThreadedResultsRunTest, EveryRowIsHandedOverOnceInOrderWhileTheRunGoesOn) {
    rows.clear();
    std::vector<std::string> expected;
    for (int file = 0; file < 60; ++file) {
        const std::string name = "f" + std::to_string(100 + file) + ".bin";
        AddFile(name, "123456789");
        runtime.disk["Z:\\" + name].readTime = std::chrono::milliseconds(5);
        expected.push_back(name);
    }
    runtime.disk["Z:\\f110.bin"].openFailure = "另一个程序正在使用此文件，进程无法访问。";
    runtime.disk["Z:\\f120.bin"].readFailure = "设备未就绪。";
    runtime.disk["Z:\\f130.bin"] = FileWith("a");
    rows.push_back({.name = "gone.bin", .status = RowStatus::kMissing});

    EXPECT_TRUE(Run());

    EXPECT_EQ(Handed(), expected);
    EXPECT_GT(batches.size(), 2u) << "rows handed over while the run went on";
    const ResultCounts counts = CountRows(rows);
    EXPECT_EQ(counts.total, 61);
    EXPECT_EQ(counts.done, 61);
    EXPECT_EQ(counts.unreadable, 2);
    EXPECT_EQ(counts.failed, 1);
    EXPECT_EQ(counts.missing, 1);
    EXPECT_EQ(counts.bytes, 57 * 9 + 1);
    const std::vector<std::string> statuses = RowStatuses(rows);
    EXPECT_EQ(std::vector(statuses.begin(), statuses.begin() + 4),
              (std::vector<std::string>{
                  "f130.bin FAILED", "f110.bin 无法读取：另一个程序正在使用此文件，进程无法访问。",
                  "f120.bin 无法读取：设备未就绪。", "gone.bin 缺少文件"}));
    EXPECT_TRUE(NoInputOpen()) << "every file closed";
}

}  // namespace
