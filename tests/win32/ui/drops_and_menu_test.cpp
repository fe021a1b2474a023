// What only the inside of the process shows: a drop refused while a routine runs, which the
// Checker's long computations do, and the greyed item of a context menu.
#include <shlobj.h>

#include <cstring>
#include <vector>

#include "runtime/context_menu.h"
#include "runtime/dropped_files.h"
#include "runtime/events.h"
#include "runtime/win32/form/context_menu_win32.h"
#include "tests/win32/ui/checker_window_fixture.h"

namespace {

using namespace std::string_literals;

// A drop as the shell posts it: a DROPFILES block of wide names in global memory, which the
// receiver frees.
void PostDrop(HWND window, const std::wstring& names) {
    const std::size_t namesSize = (names.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + namesSize);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(header + 1, names.c_str(), namesSize);
    GlobalUnlock(block);
    PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
}

// Two names, each ending in a NUL; the string's own NUL ends the list.
const std::wstring kDroppedNames = L"C:\\数据\\固件.bin\0C:\\b.bin\0"s;
const std::vector<std::string> kDroppedFiles = {"C:\\数据\\固件.bin", "C:\\b.bin"};

enum class When { Idle, WindowDisabled, RoutineRunning };

struct DropCase {
    const char* name;
    When when;
    bool taken;
};

void PrintTo(const DropCase& drop, std::ostream* out) {
    *out << drop.name;
}

class DropTest : public CheckerWindowTest, public ::testing::WithParamInterface<DropCase> {
  protected:
    void SetUp() override {
        CheckerWindowTest::SetUp();
        drops.clear();
        SetEventBindings(kDropBindings);
    }

    static inline std::vector<std::vector<std::string>> drops;

  private:
    // The click routine stands for long work: while it runs, it serves the window, drops
    // included.
    static void DropWhileRunning() {
        PostDrop(CurrentWindow()->frame, kDroppedNames);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }

    static constexpr EventBinding kDropBindings[] = {
        {"窗口1", kFilesDroppedEvent, [] { drops.push_back(DroppedFiles()); }},
        {"按钮1", kClickedEvent, DropWhileRunning},
    };
};

TEST_P(DropTest, ADropIsTakenOnlyWhileNothingElseRuns) {
    switch (GetParam().when) {
        case When::Idle:
            PostDrop(frame, kDroppedNames);
            break;
        case When::WindowDisabled:
            EnableWindow(frame, FALSE);
            PostDrop(frame, kDroppedNames);
            PumpMessages();
            EnableWindow(frame, TRUE);
            break;
        case When::RoutineRunning:
            SendMessageW(Unit("按钮1"), BM_CLICK, 0, 0);
            break;
    }
    PumpMessages();

    using Drops = std::vector<std::vector<std::string>>;
    EXPECT_EQ(drops, GetParam().taken ? Drops{kDroppedFiles} : Drops{});
    EXPECT_EQ(DroppedFiles(), std::vector<std::string>{}) << "only while its routine runs";
}

INSTANTIATE_TEST_SUITE_P(Checker, DropTest,
                         ::testing::Values(DropCase{"Idle", When::Idle, true},
                                           DropCase{"WindowDisabled", When::WindowDisabled, false},
                                           DropCase{"RoutineRunning", When::RoutineRunning, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ContextMenuTest, ItemsStandInOrderAndADisabledOneIsGreyed) {
    const MenuItem items[] = {{"复制校验码", false}, {"Copy", true}};

    const UniqueMenu menu = BuildContextMenu(items);

    ASSERT_EQ(GetMenuItemCount(menu.get()), 2);
    wchar_t text[64] = {};
    GetMenuStringW(menu.get(), 1, text, std::size(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, L"复制校验码");
    EXPECT_NE(GetMenuState(menu.get(), 1, MF_BYCOMMAND) & MF_GRAYED, 0u);
    GetMenuStringW(menu.get(), 2, text, std::size(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, L"Copy");
    EXPECT_EQ(GetMenuState(menu.get(), 2, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

}  // namespace
