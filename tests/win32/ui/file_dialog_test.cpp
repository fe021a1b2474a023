#include "runtime/units.h"
#include "runtime/win32/form/file_dialog_unit.h"
#include "runtime/win32/utf16.h"
#include "tests/win32/support/modal_answer.h"
#include "tests/win32/support/temp_folder.h"
#include "tests/win32/ui/checker_window_fixture.h"

namespace {

// Wine's open-file dialog keeps its file name in the edit box with this id.
constexpr int kFileNameEdit = 0x480;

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
                GetDlgItemTextW(dialog, kFileNameEdit, name, MAX_PATH);
                visit.initialName = ToUtf8(name);
                if (chooseName.empty()) {
                    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                } else {
                    SetDlgItemTextW(dialog, kFileNameEdit, ToWide(chooseName).c_str());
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

TEST(OpenFileRequest, IsTheShortFormWithTheStoredFlags) {
    OpenFileBuffers buffers;
    HWND owner = reinterpret_cast<HWND>(0x1234);
    const OPENFILENAMEW request = BuildOpenFileRequest(FileDialogSettings{}, "", owner, buffers);
    EXPECT_EQ(request.lStructSize, OPENFILENAME_SIZE_VERSION_400W);
    EXPECT_EQ(request.Flags,
              static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLEHOOK |
                                 OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_EXPLORER |
                                 OFN_ENABLESIZING));
    EXPECT_EQ(request.hwndOwner, owner);
    EXPECT_EQ(request.lpstrFilter, nullptr);
    EXPECT_EQ(request.nFilterIndex, 0u);
    EXPECT_STREQ(request.lpstrFile, L"");
    EXPECT_EQ(request.nMaxFile, 260u);
    EXPECT_EQ(request.lpstrFileTitle, buffers.fileTitle.data());
    EXPECT_EQ(request.nMaxFileTitle, 64u);
    EXPECT_EQ(request.lpstrInitialDir, nullptr);
    EXPECT_EQ(request.lpstrTitle, nullptr);
    EXPECT_EQ(request.lpstrDefExt, nullptr);
    EXPECT_NE(request.lpfnHook, nullptr);
}

// The buffer counts UTF-16 code units: 259 Chinese characters fit, although their UTF-8 bytes
// are three times as many.
TEST(OpenFileRequest, InitialNameIsTheFileNameCutTo259Utf16Units) {
    OpenFileBuffers buffers;
    std::string longName;
    for (int character = 0; character < 300; ++character) {
        longName += "数";
    }
    const OPENFILENAMEW request = BuildOpenFileRequest({}, longName, nullptr, buffers);
    EXPECT_EQ(std::wstring(request.lpstrFile), std::wstring(259, L'数'));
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
