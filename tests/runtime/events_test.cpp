#include <stdexcept>

#include <gtest/gtest.h>

#include "runtime/events.h"
#include "tests/support/runtime_error_double.h"

namespace {

bool runningInside = false;
int runs = 0;

constexpr EventBinding kBindings[] = {
    {"按钮1", kClickedEvent,
     [] {
         runningInside = EventRoutineRunning();
         ++runs;
     }},
    {"窗口1", kFilesDroppedEvent, [] { throw std::runtime_error("stops the routine"); }},
};

class EventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runningInside = false;
        runs = 0;
        SetEventBindings(kBindings);
    }
    void TearDown() override { SetEventBindings({}); }
};

TEST_F(EventsTest, ARoutineCountsAsRunningWhileItRunsHoweverItEnds) {
    EXPECT_FALSE(EventRoutineRunning());

    RaiseUnitEvent("按钮1", kClickedEvent);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(runningInside);
    EXPECT_FALSE(EventRoutineRunning());

    EXPECT_THROW(RaiseUnitEvent("窗口1", kFilesDroppedEvent), RuntimeErrorRaised);
    EXPECT_FALSE(EventRoutineRunning());
}

// What escapes a routine would end the program silently in a window procedure: it is reported.
TEST_F(EventsTest, AnExceptionThatEscapesARoutineIsReportedAsARuntimeFailure) {
    try {
        RaiseUnitEvent("窗口1", kFilesDroppedEvent);
        FAIL() << "nothing reported";
    } catch (const RuntimeErrorRaised& error) {
        EXPECT_EQ(error.code, 0);
        EXPECT_EQ(error.message, "stops the routine");
    }
}

TEST_F(EventsTest, AnEventIsBoundByItsUnitAndNumber) {
    EXPECT_TRUE(IsEventBound("按钮1", kClickedEvent));
    EXPECT_TRUE(IsEventBound("窗口1", kFilesDroppedEvent));
    EXPECT_FALSE(IsEventBound("按钮1", kFilesDroppedEvent));
    EXPECT_FALSE(IsEventBound("按钮3", kClickedEvent));

    RaiseUnitEvent("按钮3", kClickedEvent);
    EXPECT_EQ(runs, 0);
}

}  // namespace
