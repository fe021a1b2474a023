#include <cderr.h>

#include "runtime/units.h"
#include "runtime/win32/form/file_dialog_unit.h"
#include "runtime/win32/utf16.h"
#include "tests/win32/support/dialogs.h"
#include "tests/win32/support/modal_answer.h"
#include "tests/win32/support/temp_folder.h"
#include "tests/win32/ui/checker_window_fixture.h"

namespace {

// What the test saw of the open-file dialog, from inside its modal loop.
struct DialogVisit {
    bool ownerEnabled = true;
    std::string initialName;
};

class FileDialogTest : public CheckerWindowTest {
  protected:
    // Shows the dialog and confirms the name with Open, or cancels the dialog when it is empty.
    bool ShowWith(const std::string& chooseName) {
        visit = {};
        bool confirmed = false;
        {
            const ModalAnswer user([&](HWND dialog) {
                visit.ownerEnabled = IsWindowEnabled(frame);
                wchar_t name[MAX_PATH] = {};
                GetDlgItemTextW(dialog, kFileNameBox, name, MAX_PATH);
                visit.initialName = ToUtf8(name);
                if (chooseName.empty()) {
                    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                } else {
                    SetDlgItemTextW(dialog, kFileNameBox, ToWide(chooseName).c_str());
                    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                }
            });
            confirmed = ShowDialog("通用对话框1");
        }
        PumpMessages();
        return confirmed;
    }

    DialogVisit visit;
    const TempFolder folder;
};

// The buffer counts UTF-16 code units and holds the longest path Windows takes: a name of 300
// Chinese characters, 900 UTF-8 bytes, goes to the dialog whole.
TEST(OpenFileRequest, InitialNameIsTheWholeFileNameInUtf16) {
    OpenFileBuffers buffers;
    std::string longName;
    for (int character = 0; character < 300; ++character) {
        longName += "数";
    }
    const OPENFILENAMEW request = BuildOpenFileRequest({}, longName, nullptr, buffers);
    EXPECT_EQ(std::wstring(request.lpstrFile), std::wstring(300, L'数'));
    EXPECT_EQ(request.nMaxFile, 32768u);
}

TEST(OpenFileRequest, AFailureNamesItsReasonAndCode) {
    EXPECT_EQ(FileDialogFailureMessage(FNERR_BUFFERTOOSMALL),
              "无法选择文件：文件名太长（对话框错误代码 0x3003）");
    EXPECT_EQ(FileDialogFailureMessage(0x3FFF), "无法选择文件：系统错误（对话框错误代码 0x3FFF）");
}

TEST_F(FileDialogTest, CancelLeavesFileNameAndGivesTheWindowBackItsFocus) {
    SetFocus(Unit("按钮1"));
    EXPECT_FALSE(ShowWith(""));
    EXPECT_FALSE(visit.ownerEnabled);
    EXPECT_EQ(visit.initialName, "");
    EXPECT_EQ(GetTextProperty("通用对话框1", kDialogFileName), "");
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_EQ(GetFocus(), Unit("按钮1"));
}

// FileName holds only what the dialog returned: a write is ignored.
TEST_F(FileDialogTest, FileNameIsNotWritable) {
    SetTextProperty("通用对话框1", kDialogFileName, "Z:\\DATA.BIN");
    EXPECT_EQ(GetTextProperty("通用对话框1", kDialogFileName), "");
}

// A name that no ANSI code page spells comes back whole, as UTF-8.
TEST_F(FileDialogTest, ConfirmedFileBecomesFileNameAndTheNextInitialName) {
    const std::string path = folder.Write("한글 ✓ 数据.bin", "123456789");
    ASSERT_TRUE(ShowWith(path));
    const std::string chosen = GetTextProperty("通用对话框1", kDialogFileName);
    EXPECT_EQ(chosen, path);
    EXPECT_EQ(GetTextProperty("通用对话框1", kDialogFileName), chosen);

    // Wine's dialog opens the folder of the initial name and shows the bare name in its box.
    EXPECT_FALSE(ShowWith(""));
    EXPECT_EQ(visit.initialName, "한글 ✓ 数据.bin");
    EXPECT_EQ(GetTextProperty("通用对话框1", kDialogFileName), chosen);
}

}  // namespace
