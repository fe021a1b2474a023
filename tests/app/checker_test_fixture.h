#pragma once

#include <gtest/gtest.h>

#include "app/checker_actions.h"
#include "app/checker_window.h"
#include "app/program_start.h"
#include "runtime/message_box.h"
#include "runtime/units.h"
#include "tests/app/runtime_double.h"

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
