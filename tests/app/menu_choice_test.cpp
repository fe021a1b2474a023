// The processes that Explorer's menu starts for one choice of files, one file each, as one of
// them: it gathers the others' files into its window, or hands its own over and ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "app/checker_actions.h"
#include "app/program_start.h"
#include "app/results_window.h"
#include "runtime/file_work_platform.h"
#include "runtime/units.h"
#include "tests/app/gathering_double.h"
#include "tests/app/runtime_double.h"
#include "tests/app/units_double.h"

namespace {

const std::string kOwn = "Z:\\数据\\固件.bin";
const std::string kSecond = "Z:\\数据\\第二.bin";
const std::string kThird = "Z:\\数据\\第三.bin";
const std::string kMissing = "Z:\\数据\\没有.bin";

struct MenuCase {
    const char* name;
    std::deque<GatheringStart> starts;
    std::deque<HandOver> handOvers;
    std::deque<Arrival> arrivals;
    // What the process then shows: the main window with this file chosen, or the results
    // window's rows ("name status"), or no window at all.
    std::string chosen;
    std::vector<std::string> results{};
    bool window = true;
    std::vector<std::string> handed{};  // what it tried to hand over
    std::size_t arrivalsLeft = 0;       // for the next gatherer
};

void PrintTo(const MenuCase& menuCase, std::ostream* out) {
    *out << menuCase.name;
}

class MenuChoiceTest : public ::testing::TestWithParam<MenuCase> {
  protected:
    void SetUp() override {
        runtime = RuntimeDouble{};
        gathering = GatheringDouble{};
        openFileNumber = 0;
        SetFileWorkPlatform(FileWorkDouble());
        for (const std::string& path : {kOwn, kSecond, kThird}) {
            runtime.disk[path] = FileWith("123456789");
        }
    }
    void TearDown() override {
        if (openFileNumber != 0) {
            CloseFile(openFileNumber);
            openFileNumber = 0;
        }
        ReleaseBuffers();
    }

    // Started as the menu item starts it, for kOwn.
    static void StartFromTheMenu(const std::string& menuSwitch = "/menu") {
        runtime.commandLine = {menuSwitch, kOwn};
        runtime.startFiles = {"Z:\\" + menuSwitch.substr(1), kOwn};
        EXPECT_EQ(ProgramStart(), 0);
    }

    static std::vector<std::string> ResultRows() {
        std::vector<std::string> rows;
        for (const std::vector<std::string>& cells : runtime.listRows[std::string(列表1)]) {
            rows.push_back(cells[0] + " " + cells[3]);
        }
        return rows;
    }
};

TEST_P(MenuChoiceTest, TheFirstProcessOpensEveryFileOfTheChoiceAndTheOthersEnd) {
    const MenuCase& given = GetParam();
    gathering.starts = given.starts;
    gathering.handOvers = given.handOvers;
    gathering.arrivals = given.arrivals;

    StartFromTheMenu();

    EXPECT_EQ(std::ranges::count(runtime.calls, "LoadStartWindow 1"), given.window ? 1 : 0);
    EXPECT_EQ(ResultRows(), given.results);
    EXPECT_EQ(runtime.openedWindows,
              given.results.empty() ? std::vector<int>{} : std::vector<int>{kResultsWindowId});
    EXPECT_EQ(UnitText("编辑框1", kEditText), given.chosen);
    EXPECT_EQ(gathering.handed, given.handed);
    EXPECT_EQ(gathering.arrivals.size(), given.arrivalsLeft);
    EXPECT_FALSE(gathering.gathering) << "the gathering must end before the window opens";
}

const std::string kComputed = " 已计算";

INSTANTIATE_TEST_SUITE_P(
    Checker, MenuChoiceTest,
    ::testing::Values(
        // Alone: the main window with the file, as a file on the command line gives it.
        MenuCase{"OneFile", {}, {}, {}, kOwn},
        MenuCase{"SeveralFiles",
                 {},
                 {},
                 {{20, kSecond}, {300, kThird}},
                 "",
                 {"固件.bin" + kComputed, "第三.bin" + kComputed, "第二.bin" + kComputed}},
        // Once no file came for the quiet time, the window opens; a later one gathers anew.
        MenuCase{"AFileAfterTheQuietTime",
                 {},
                 {},
                 {{20, kSecond}, {900, kThird}},
                 "",
                 {"固件.bin" + kComputed, "第二.bin" + kComputed},
                 true,
                 {},
                 1},
        MenuCase{"AFileAfterTheQuietTimeLeavesOneFileAlone",
                 {},
                 {},
                 {{900, kSecond}},
                 kOwn,
                 {},
                 true,
                 {},
                 1},
        // Handed again when its answer came late, or named twice.
        MenuCase{"Duplicates",
                 {},
                 {},
                 {{20, kSecond}, {20, kSecond}, {20, kOwn}},
                 "",
                 {"固件.bin" + kComputed, "第二.bin" + kComputed}},
        // A handed path is opened as one on the command line: a missing file is a row that says
        // why.
        MenuCase{"AMissingFile",
                 {},
                 {},
                 {{20, kMissing}},
                 "",
                 {"没有.bin 无法读取：no such file", "固件.bin" + kComputed}},
        MenuCase{"HandedOver",
                 {GatheringStart::HeldByAnother},
                 {HandOver::Taken},
                 {},
                 "",
                 {},
                 false,
                 {kOwn}},
        // The gatherer ended just then: this process gathers itself, and loses nothing.
        MenuCase{"AHandOverThatFails",
                 {GatheringStart::HeldByAnother},
                 {HandOver::NotTaken},
                 {{20, kSecond}},
                 "",
                 {"固件.bin" + kComputed, "第二.bin" + kComputed},
                 true,
                 {kOwn}},
        MenuCase{"TheGathererEndedBeforeTheHandOver",
                 {GatheringStart::HeldByAnother},
                 {HandOver::NoGatherer},
                 {},
                 kOwn,
                 {},
                 true,
                 {kOwn}},
        MenuCase{"NoMeetingPlace", {GatheringStart::Unavailable}, {}, {}, kOwn},
        // A gatherer that never takes the file: it is opened alone in the end.
        MenuCase{"NeverTaken",
                 std::deque<GatheringStart>(20, GatheringStart::HeldByAnother),
                 std::deque<HandOver>(20, HandOver::NotTaken),
                 {},
                 kOwn,
                 {},
                 true,
                 std::vector<std::string>(20, kOwn)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuChoiceTest, TheGathererWaitsTheQuietTimeAfterEachFile) {
    gathering.arrivals = {{20, kSecond}, {300, kThird}};

    StartFromTheMenu();

    EXPECT_EQ(gathering.waits, (std::vector<std::int32_t>{500, 500, 500}));
    EXPECT_EQ(gathering.ended, 1);
}

TEST_F(MenuChoiceTest, TheSwitchIsTheMenusInAnyCase) {
    gathering.arrivals = {{20, kSecond}};

    StartFromTheMenu("/MENU");

    EXPECT_EQ(ResultRows(),
              (std::vector<std::string>{"固件.bin" + kComputed, "第二.bin" + kComputed}));
}

// Without the switch (an item that an older version wrote, "Open with", a double-click) nothing
// is gathered: the file is chosen as before.
TEST_F(MenuChoiceTest, AFileWithoutTheSwitchIsNotGathered) {
    gathering.arrivals = {{20, kSecond}};
    runtime.commandLine = {kOwn};
    runtime.startFiles = {kOwn};

    ProgramStart();

    EXPECT_EQ(UnitText("编辑框1", kEditText), kOwn);
    EXPECT_TRUE(gathering.waits.empty());
    EXPECT_TRUE(gathering.handed.empty());
}

}  // namespace
