#pragma once

#include <gtest/gtest.h>

#include "app/checker_actions.h"
#include "app/checker_window.h"
#include "app/program_start.h"
#include "runtime/events.h"
#include "runtime/message_box.h"
#include "runtime/units.h"
#include "tests/app/runtime_double.h"

// The change of 标签1 back to the instructions, as the double records it.
inline const std::string kInstructionsChange =
    "标签1=请先选择需要计算的数据文件\r\n或者在下面输入十六进制的数据\r\n"
    "注意，中间不能有空格，回车或其他无关字符";

// The program as it is after start: buffers allocated, no file open, an empty window double.
class CheckerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime = RuntimeDouble{};
        openFileNumber = 0;
        shownChecksum.reset();
        AllocateBuffers();
        SetFileWorkPlatform(FileWorkDouble());
    }
    void TearDown() override { ReleaseBuffers(); }

    // The user types into 编辑框2: not a change by the program.
    static void Type(std::string_view text) {
        runtime.unitTexts[std::string(编辑框2) + "#" + std::to_string(kEditText)] = text;
    }

    // The user picks this file in the dialog and it is opened.
    static void Choose(std::string_view path) {
        runtime.dialogConfirms = true;
        runtime.dialogPath = path;
        ChooseFileClicked();
        runtime.changes.clear();
    }

    static bool IsOpen(FileNumber file) { return runtime.openFiles.contains(file); }
};

// The program with the window's clicks reaching its routines through the library's event
// routing, as they do in the program, for work on the support library's worker thread, where
// 按钮3 cancels. Suites of such work are named Threaded...: the ThreadSanitizer preset
// (native-tsan) selects them by that prefix.
class ThreadedCheckerTest : public CheckerTest {
  protected:
    void SetUp() override {
        CheckerTest::SetUp();
        ResetBlockedRead();
        SetEventBindings(kBindings);
        runtime.unitTexts["按钮3#" + std::to_string(kButtonCaption)] = "计  算";
    }

    // Several tests end with the file still chosen; the next test of another suite must not
    // find it.
    void TearDown() override {
        SetEventBindings({});
        openFileNumber = 0;
        CheckerTest::TearDown();
    }

  private:
    static constexpr EventBinding kBindings[] = {
        {按钮1, kClickedEvent, ChooseFileClicked},
        {按钮3, kClickedEvent, ComputeClicked},
    };
};
