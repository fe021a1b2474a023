// The runtime error report and the normal shutdown end the process, so they are checked on
// child programs: started here, their boxes read and closed from here, their exit codes taken.
#include <windows.h>

#include <gtest/gtest.h>

#include "runtime/win32/utf16.h"
#include "tests/win32/runtime/small_form.h"
#include "tests/win32/support/child_log.h"
#include "tests/win32/support/child_process.h"
#include "tests/win32/support/dialogs.h"
#include "tests/win32/support/temp_folder.h"

namespace {

std::string ProgramBesideThis(const char* name) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::string folder = ToUtf8(path);
    return folder.substr(0, folder.find_last_of('\\') + 1) + name;
}

struct ErrorCase {
    const char* name;
    const char* errorCase;
    std::string boxText;
};

class RuntimeErrorReportTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RuntimeErrorReportTest, ShowsTheReportAndEndsWithMinusOne) {
    const TempFolder folder;
    const std::string log = folder.Path("child.log");
    const ChildProcess child(ProgramBesideThis(QUILMAR_RUNTIME_ERROR_CHILD) + " " +
                             GetParam().errorCase + " " + log);
    ASSERT_TRUE(child.Started());

    const HWND box = WaitForDialog(child.Id(), "错误");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), GetParam().boxText);
    EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
    // Not task-modal: the program's window stays enabled, but its clicks run no routine.
    if (const HWND window = FindSmallForm()) {
        EXPECT_TRUE(IsWindowEnabled(window));
        SendButtonClick(window);
    }
    EXPECT_TRUE(AnswerDialog(box, IDOK));

    EXPECT_EQ(child.ExitCode(), 0xFFFFFFFFu);
    const bool failsBeforeTheLoop = std::string(GetParam().errorCase) == "start" ||
                                    std::string(GetParam().errorCase) == "binding";
    const std::vector<std::string> expectedLog =
        failsBeforeTheLoop ? std::vector<std::string>{} : std::vector<std::string>{"click"};
    EXPECT_EQ(ReadLogLines(log), expectedLog) << "no exit routine, no second click";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuntimeErrorReportTest,
    ::testing::Values(
        ErrorCase{
            "PositionAboveCount", "above",
            "运行时出错!\r\n\r\n错误代码：1\r\n\r\n错误信息：数组成员引用下标超出定义范围\r\n"},
        ErrorCase{"PositionBelowOne", "below",
                  "运行时出错!\r\n\r\n错误代码：4\r\n\r\n"
                  "错误信息：数组成员引用下标必须大于等于1\r\n"},
        ErrorCase{"NoStartWindow", "start", "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"},
        ErrorCase{"BindingToAnUnknownUnit", "binding",
                  "运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShutdownTest, ClosingTheWindowEndsWithTheExitRoutineThenZero) {
    const TempFolder folder;
    const std::string log = folder.Path("child.log");
    const ChildProcess child(ProgramBesideThis(QUILMAR_SHUTDOWN_CHILD) + " " + log);
    ASSERT_TRUE(child.Started());

    EXPECT_EQ(child.ExitCode(), 0u);
    EXPECT_EQ(ReadLogLines(log),
              (std::vector<std::string>{"message loop ended", "exit routine, file still open"}));
}

}  // namespace
