#include "app/checker_texts.h"
#include "core/crc32.h"
#include "runtime/events.h"
#include "tests/app/checker_test_fixture.h"
#include "tests/app/units_double.h"
#include "tests/support/crc_after_zeros.h"
#include "tests/support/runtime_error_double.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::int64_t kMiB = std::int64_t{1} << 20;
constexpr char kPath[] = "Z:\\long.bin";

// A file computation that takes longer than a moment, run by the support library's long work
// against the double's window and files.
class ThreadedLongComputeTest : public ThreadedCheckerTest {
  protected:
    // A file of "123456789" and zeros, chosen in the dialog.
    static FakeFile& ChooseFileOf(std::int64_t length) {
        runtime.disk[kPath] = FileWith("123456789");
        runtime.disk[kPath].length = length;
        Choose(kPath);
        return runtime.disk[kPath];
    }

    static std::string ChecksumOf(std::int64_t length) {
        return FormatChecksum(CrcAfterZeros(0x0376E6E7, length - 9));
    }

    static void Click(std::string_view button) { RaiseUnitEvent(button, kClickedEvent); }

    // 按钮3 cancels, and nothing else takes input.
    static bool Busy() {
        return UnitText(按钮3, kButtonCaption) == "取  消" &&
               UnitNumber(按钮3, kButtonType) == kDefaultButton && InputsDisabled() == 3;
    }

    static bool AtRest() {
        return UnitText(按钮3, kButtonCaption) == "计  算" &&
               UnitNumber(按钮3, kButtonType) == kPushButton && InputsDisabled() == 0;
    }

  private:
    static int InputsDisabled() {
        return UnitNumber(按钮1, kDisabled) + UnitNumber(编辑框1, kDisabled) +
               UnitNumber(编辑框2, kDisabled);
    }
};

// A read that blocks does not block the window, and the progress shows how far the reading got.
// When the read goes on, the computation ends exactly as a short one does.
TEST_F(ThreadedLongComputeTest, TheWindowIsServedWhileAReadBlocks) {
    ChooseFileOf(8 * kMiB).blockPosition = 4 * kMiB;
    int servedWhileBlocked = 0;
    std::string progressWhileBlocked;
    runtime.whileServing = [&] {
        if (ReadIsBlocked() && ++servedWhileBlocked == 3) {
            progressWhileBlocked = UnitText(标签2, kLabelCaption);
            ReleaseBlockedRead();
        }
        return true;
    };

    ComputeClicked();

    EXPECT_GE(servedWhileBlocked, 3);
    EXPECT_EQ(progressWhileBlocked, "计算中 50%");
    const std::vector<std::string> shownAtTheEnd = {
        "标签2=" + ChecksumOf(8 * kMiB), "编辑框2=", "close", "编辑框1=", kInstructionsChange,
    };
    ASSERT_GE(runtime.changes.size(), shownAtTheEnd.size());
    EXPECT_EQ(std::vector(runtime.changes.end() - std::ssize(shownAtTheEnd), runtime.changes.end()),
              shownAtTheEnd);
    EXPECT_TRUE(AtRest());
    EXPECT_TRUE(runtime.boxes.empty());
}

TEST_F(ThreadedLongComputeTest, ProgressShowsAfterHalfASecondThenAFewTimesASecond) {
    constexpr std::int64_t kLength = 32 * kMiB;  // 32 reads of 40 ms
    ChooseFileOf(kLength).readTime = milliseconds(40);
    std::vector<Clock::time_point> times;
    std::vector<int> percents;
    runtime.onUnitChange = [&](const std::string& change) {
        const std::string prefix = "标签2=计算中 ";
        if (change.starts_with(prefix)) {
            times.push_back(Clock::now());
            percents.push_back(std::stoi(change.substr(prefix.size())));
            EXPECT_EQ(change.back(), '%');
        }
    };
    const Clock::time_point start = Clock::now();

    ComputeClicked();

    ASSERT_GE(times.size(), 2u);
    EXPECT_LT(times.size(), 32u) << "not once per read";
    EXPECT_GE(times.front() - start, milliseconds(500));
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], milliseconds(250)) << i;
        EXPECT_GE(percents[i], percents[i - 1]) << i;
    }
    EXPECT_GE(percents.front(), 0);
    EXPECT_LE(percents.back(), 100);
    EXPECT_EQ(UnitText(标签2, kLabelCaption), ChecksumOf(kLength));
}

// While it runs 按钮1 starts nothing and 按钮3 cancels, interrupting a read that is blocked.
// Afterwards the window is as it was before the click, with the file still chosen and open, so
// computing again works.
TEST_F(ThreadedLongComputeTest, CancelPutsTheWindowBackWithTheFileStillChosen) {
    Type("313233343536373839");
    ComputeClicked();
    FakeFile& file = ChooseFileOf(8 * kMiB);
    file.blockPosition = 4 * kMiB;
    const FileNumber chosen = openFileNumber;
    Type("00");
    runtime.dialogConfirms = true;
    runtime.dialogPath = "Z:\\other.bin";
    runtime.disk["Z:\\other.bin"] = FileWith("a");
    bool busy = false;
    runtime.whileServing = [&] {
        if (ReadIsBlocked()) {
            busy = Busy();
            Click(按钮1);
            Click(按钮3);
        }
        return true;
    };

    ComputeClicked();

    EXPECT_TRUE(busy);
    EXPECT_EQ(runtime.interruptedReads, 1);
    EXPECT_TRUE(AtRest());
    EXPECT_EQ(UnitText(标签2, kLabelCaption), "376E6E7");
    EXPECT_EQ(UnitText(编辑框1, kEditText), kPath);
    EXPECT_EQ(UnitText(标签1, kLabelCaption), kFileOpenedStatus);
    EXPECT_EQ(UnitText(编辑框2, kEditText), "00");
    EXPECT_TRUE(runtime.boxes.empty());
    EXPECT_EQ(openFileNumber, chosen);
    ASSERT_TRUE(IsOpen(chosen));
    EXPECT_LT(runtime.openFiles.at(chosen).position, 8 * kMiB) << "read on after the cancel";

    file.blockPosition = -1;
    runtime.whileServing = nullptr;
    ComputeClicked();
    EXPECT_EQ(UnitText(标签2, kLabelCaption), ChecksumOf(8 * kMiB));
}

struct CloseCase {
    const char* name;
    void (*slowDown)(FakeFile&);
    std::vector<std::string> programEnds;
};

class ThreadedCloseTest : public ThreadedLongComputeTest,
                          public ::testing::WithParamInterface<CloseCase> {};

// Closing the window stops the work, interrupting a blocked read, and ends the program as the
// normal shutdown does, after a moment's wait for a read that cannot be interrupted, since no
// window is left to show anything in. The program shows no checksum and leaves the file to the
// shutdown.
TEST_P(ThreadedCloseTest, StopsTheWorkWithoutAChecksum) {
    GetParam().slowDown(ChooseFileOf(64 * kMiB));
    const FileNumber chosen = openFileNumber;
    runtime.whileServing = [] { return false; };

    ComputeClicked();

    EXPECT_EQ(runtime.servings, 1);
    EXPECT_EQ(runtime.programEnds, GetParam().programEnds);
    EXPECT_EQ(UnitText(标签2, kLabelCaption), "");
    EXPECT_TRUE(runtime.boxes.empty());
    EXPECT_TRUE(IsOpen(chosen));
    EXPECT_LT(runtime.openFiles.at(chosen).position, 64 * kMiB);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ThreadedCloseTest,
    ::testing::Values(CloseCase{"Slow",
                                [](FakeFile& file) { file.readTime = milliseconds(20); },
                                {"after the work"}},
                      CloseCase{"Blocked",
                                [](FakeFile& file) { file.blockPosition = 2 * kMiB; },
                                {"after the work"}},
                      CloseCase{"BlockedBeyondInterrupting",
                                [](FakeFile& file) {
                                    file.blockPosition = 2 * kMiB;
                                    file.blockIgnoresInterrupt = true;
                                },
                                {"while a read is blocked"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A routine that fails while the work runs (here the progress display) leaves through the long
// work's guard: the worker is stopped and joined, the file and the events are given back, so
// the next computation runs as usual.
TEST_F(ThreadedLongComputeTest, AFailureOnTheWindowThreadStopsAndReleasesTheWork) {
    FakeFile& file = ChooseFileOf(32 * kMiB);
    file.readTime = milliseconds(40);
    const FileNumber chosen = openFileNumber;
    runtime.onUnitChange = [](const std::string& change) {
        if (change.starts_with("标签2=计算中")) {
            throw RuntimeErrorRaised{0, "the progress failed"};
        }
    };

    EXPECT_THROW(Click(按钮3), RuntimeErrorRaised);

    EXPECT_TRUE(IsOpen(chosen));
    runtime.onUnitChange = nullptr;
    file.readTime = milliseconds(0);
    Click(按钮3);
    EXPECT_EQ(UnitText(标签2, kLabelCaption), ChecksumOf(32 * kMiB));
}

// A failure while a read cannot be interrupted gives the read the grace a closed window gives
// it, then ends the program as the normal shutdown does instead of waiting for the read.
TEST_F(ThreadedLongComputeTest, AFailureWhileAReadCannotBeInterruptedEndsTheProgram) {
    FakeFile& file = ChooseFileOf(8 * kMiB);
    file.blockPosition = 4 * kMiB;
    file.blockIgnoresInterrupt = true;
    runtime.onUnitChange = [](const std::string& change) {
        if (change.starts_with("标签2=计算中") && ReadIsBlocked()) {
            throw RuntimeErrorRaised{0, "the progress failed"};
        }
    };

    EXPECT_THROW(Click(按钮3), RuntimeErrorRaised);

    EXPECT_EQ(runtime.programEnds, std::vector<std::string>{"while a read is blocked"});
    EXPECT_FALSE(EventRoutineRunning());
}

// What the worker throws is raised again on the window thread once the worker has ended, and
// reaches the user as a runtime error report, never as a silent end of the program.
TEST_F(ThreadedLongComputeTest, AnExceptionOnTheWorkerIsReportedAfterTheWorkEnds) {
    ChooseFileOf(8 * kMiB).readThrows = true;
    const FileNumber chosen = openFileNumber;

    try {
        Click(按钮3);
        FAIL() << "nothing reported";
    } catch (const RuntimeErrorRaised& error) {
        EXPECT_EQ(error.code, 0);
        EXPECT_EQ(error.message, std::bad_alloc().what());
    }

    EXPECT_TRUE(IsOpen(chosen));
    EXPECT_FALSE(EventRoutineRunning());
}

TEST_F(ThreadedLongComputeTest, AReadFailingMidWayIsReportedWithTheWindowBack) {
    FakeFile& file = ChooseFileOf(8 * kMiB);
    file.blockPosition = 4 * kMiB;
    file.readFailure = "指定的网络名不再可用。";
    file.failurePosition = 4 * kMiB;
    runtime.whileServing = [] {
        if (ReadIsBlocked()) {
            ReleaseBlockedRead();
        }
        return true;
    };
    const FileNumber chosen = openFileNumber;

    ComputeClicked();

    EXPECT_EQ(runtime.boxes,
              (std::vector<ShownBox>{{ReadFailedMessage("指定的网络名不再可用。"), kIconStop}}));
    EXPECT_TRUE(AtRest());
    EXPECT_EQ(UnitText(标签2, kLabelCaption), "");
    EXPECT_EQ(openFileNumber, chosen);
    EXPECT_TRUE(IsOpen(chosen));
}

}  // namespace
