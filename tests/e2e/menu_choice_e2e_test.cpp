// Several files chosen together in Explorer's menu: Explorer starts the item's command once for
// each file, at once, and the real Checker's processes meet so that one window shows them all.
// One file chosen alone gives the main window with it: context_menu_e2e_test.cpp starts the
// item's command so.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "runtime/win32/utf16.h"
#include "tests/e2e/checker_process.h"
#include "tests/e2e/results_window.h"
#include "tests/win32/support/temp_folder.h"

namespace {

// The command that the menu item holds, for one file.
std::string MenuCommand(const std::string& path) {
    return CheckerCommandLine() + " /menu \"" + path + "\"";
}

struct VisibleWindows {
    std::vector<DWORD> processIds;
    std::vector<std::string> titles;  // of the windows of those processes
};

BOOL CALLBACK NoteVisibleWindow(HWND window, LPARAM parameter) {
    auto& visible = *reinterpret_cast<VisibleWindows*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (IsWindowVisible(window) &&
        std::ranges::find(visible.processIds, owner) != visible.processIds.end()) {
        wchar_t title[128] = {};
        GetWindowTextW(window, title, 128);
        visible.titles.push_back(ToUtf8(title));
    }
    return TRUE;
}

// The titles of the visible top-level windows of these processes, sorted.
std::vector<std::string> WindowTitles(const std::vector<DWORD>& processIds) {
    VisibleWindows visible{processIds, {}};
    EnumWindows(NoteVisibleWindow, reinterpret_cast<LPARAM>(&visible));
    std::ranges::sort(visible.titles);
    return visible.titles;
}

TEST(MenuChoiceTest, FilesChosenTogetherOpenOneResultsWindowWithThemAll) {
    TempFolder folder;
    const std::vector<std::string> names = {"digits.bin", "固件 1.bin", "한글 ✓.bin", "a.bin",
                                            "第五.bin"};
    std::vector<std::unique_ptr<ChildProcess>> processes;
    std::vector<DWORD> processIds;
    for (const std::string& name : names) {
        const std::string path = folder.Write(name, name == "a.bin" ? "a" : "123456789");
        processes.push_back(std::make_unique<ChildProcess>(MenuCommand(path)));
        ASSERT_TRUE(processes.back()->Started());
        processIds.push_back(processes.back()->Id());
    }

    // Whichever came first gathers.
    HWND results = nullptr;
    DWORD gatherer = 0;
    ASSERT_TRUE(WaitUntil([&] {
        for (const DWORD id : processIds) {
            results = FindResultsWindow(id);
            if (results != nullptr) {
                gatherer = id;
                return true;
            }
        }
        return false;
    })) << "no results window";
    ASSERT_EQ(WaitForFinishedResults(gatherer), results);
    std::vector<std::string> rows = NamesAndStatuses(results);
    std::ranges::sort(rows);
    EXPECT_EQ(rows,
              (std::vector<std::string>{"a.bin 已计算", "digits.bin 已计算", "固件 1.bin 已计算",
                                        "第五.bin 已计算", "한글 ✓.bin 已计算"}));

    // The others handed their files over and ended, without a window of their own.
    for (const std::unique_ptr<ChildProcess>& process : processes) {
        if (process->Id() != gatherer) {
            EXPECT_EQ(process->ExitCode(), 0u);
        }
    }
    // The gatherer's windows, as several files named on its command line give them.
    std::vector<std::string> titles = {std::string(kCheckerTitle), std::string(kResultsTitle)};
    std::ranges::sort(titles);
    EXPECT_EQ(WindowTitles(processIds), titles);
    PostMessageW(FindCheckerWindow(), WM_CLOSE, 0, 0);
}

}  // namespace
