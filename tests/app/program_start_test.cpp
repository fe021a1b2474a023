#include <cfenv>

#include <gtest/gtest.h>

#include "app/checker_actions.h"
#include "app/checker_window.h"
#include "app/program_start.h"
#include "core/crc32.h"
#include "core/hex_decoder.h"
#include "runtime/units.h"
#include "tests/app/runtime_double.h"
#include "tests/app/units_double.h"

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

// A file named on the command line is chosen once the window is shown, before the loop runs.
TEST_F(ProgramStartTest, ChoosesTheFileOfTheCommandLineOnceTheWindowIsShown) {
    runtime.disk["Z:\\固件.bin"] = FileWith("123456789");
    runtime.startFiles = {"Z:\\固件.bin"};
    runtime.insideMessageLoop = [] {
        EXPECT_NE(openFileNumber, 0u);
        EXPECT_EQ(UnitText("编辑框1", kEditText), "Z:\\固件.bin");
    };

    ProgramStart();

    CloseFile(openFileNumber);
    openFileNumber = 0;
}

TEST_F(ProgramStartTest, AStartFileThatCannotBeOpenedIsToldOverTheShownWindow) {
    runtime.startFiles = {"Z:\\没有.bin"};

    ProgramStart();

    EXPECT_EQ(runtime.calls,
              (std::vector<std::string>{"StartRuntime", "SetExitRoutine", "LoadStartWindow 1",
                                        "ShowMessageBox", "RunMessageLoop"}));
    EXPECT_EQ(openFileNumber, 0u);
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
