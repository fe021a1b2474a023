#include <cfenv>

#include <gtest/gtest.h>

#include "app/checker_actions.h"
#include "app/checker_window.h"
#include "app/program_start.h"
#include "core/crc32.h"
#include "core/hex_decoder.h"
#include "tests/app/runtime_double.h"

namespace {

class ProgramStartTest : public ::testing::Test {
  protected:
    void SetUp() override { runtime = RuntimeDouble{}; }
    void TearDown() override { ReleaseBuffers(); }
};

TEST_F(ProgramStartTest, StartsInOrderRunsTheLoopAndReturnsZero) {
    EXPECT_EQ(ProgramStart(), 0);

    EXPECT_EQ(runtime.calls, (std::vector<std::string>{"StartRuntime", "SetExitRoutine",
                                                       "LoadStartWindow 1", "RunMessageLoop"}));
    EXPECT_EQ(runtime.exitRoutine, &ReleaseBuffers);
}

TEST_F(ProgramStartTest, BindsTheTwoButtonsToTheirClickRoutines) {
    ProgramStart();

    ASSERT_EQ(runtime.bindings.size(), 2u);
    EXPECT_EQ(runtime.bindings[0].unit, "按钮1");
    EXPECT_EQ(runtime.bindings[0].event, 0);
    EXPECT_EQ(runtime.bindings[0].routine, &ChooseFileClicked);
    EXPECT_EQ(runtime.bindings[1].unit, "按钮3");
    EXPECT_EQ(runtime.bindings[1].event, 0);
    EXPECT_EQ(runtime.bindings[1].routine, &ComputeClicked);
}

// What the event routines find once the window is up.
TEST_F(ProgramStartTest, TheLoopRunsWithZeroedArraysAndTheDefaultFloatingPointState) {
    std::fesetround(FE_UPWARD);
    feenableexcept(FE_DIVBYZERO);
    runtime.insideMessageLoop = [] {
        EXPECT_EQ(std::fegetround(), FE_TONEAREST);
        EXPECT_EQ(fegetexcept(), 0) << "every floating-point exception masked";
        ASSERT_EQ(hexBytes.Count(), 65535);
        ASSERT_EQ(crcTable.Count(), 256);
        for (std::int64_t position = 1; position <= 65535; ++position) {
            ASSERT_EQ(hexBytes[position], 0) << position;
        }
        for (std::int64_t position = 1; position <= 256; ++position) {
            ASSERT_EQ(crcTable[position], 0) << position;
        }
        EXPECT_EQ(openFileNumber, 0u);
    };

    ProgramStart();

    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

TEST_F(ProgramStartTest, TheExitRoutineFreesBothArrays) {
    ProgramStart();

    runtime.exitRoutine();

    EXPECT_EQ(hexBytes.Count(), 0);
    EXPECT_EQ(crcTable.Count(), 0);
}

}  // namespace
