#include "runtime/win32/form/file_dialog_unit.h"

#include <cderr.h>

#include <cstddef>
#include <cstdio>

#include "runtime/message_box.h"
#include "runtime/win32/utf16.h"

#ifndef _WIN64
static_assert(offsetof(OPENFILENAMEW, pvReserved) == 76, "the 76-byte form of OPENFILENAMEW");
#endif

namespace {

// An empty setting passes no value at all, so the dialog uses the system's own.
const wchar_t* NullWhenEmpty(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

// The flags always include OFN_ENABLEHOOK, which needs a hook; it handles nothing, so the
// dialog keeps all of its standard behaviour.
UINT_PTR CALLBACK DialogHook(HWND, UINT, WPARAM, LPARAM) {
    return 0;
}

}  // namespace

DWORD OpenFileFlags(const FileDialogSettings& settings) {
    DWORD flags = OFN_HIDEREADONLY;
    if (settings.promptToCreate) {
        flags |= OFN_CREATEPROMPT;
    }
    if (settings.fileMustExist) {
        flags |= OFN_FILEMUSTEXIST;
    }
    if (settings.promptToOverwrite) {
        flags |= OFN_OVERWRITEPROMPT;
    }
    if (settings.pathMustExist) {
        flags |= OFN_PATHMUSTEXIST;
    }
    if (settings.keepCurrentFolder) {
        flags |= OFN_NOCHANGEDIR;
    }
    return flags | OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK;
}

OPENFILENAMEW BuildOpenFileRequest(const FileDialogSettings& settings, const std::string& fileName,
                                   HWND owner, OpenFileBuffers& buffers) {
    buffers.title = ToWide(settings.title);
    buffers.filter = ToWide(settings.filter);
    buffers.initialFolder = ToWide(settings.initialFolder);
    buffers.defaultExtension = ToWide(settings.defaultExtension);
    const std::size_t copied = ToWide(fileName).copy(buffers.path.data(), buffers.path.size() - 1);
    buffers.path[copied] = L'\0';

    OPENFILENAMEW request{};
    // The form without the three members that later systems added at its end.
    request.lStructSize = OPENFILENAME_SIZE_VERSION_400W;
    request.hwndOwner = owner;
    request.lpstrFilter = NullWhenEmpty(buffers.filter);
    request.nFilterIndex = buffers.filter.empty() ? 0 : static_cast<DWORD>(settings.filterIndex);
    request.lpstrFile = buffers.path.data();
    request.nMaxFile = static_cast<DWORD>(buffers.path.size());
    request.lpstrFileTitle = buffers.fileTitle.data();
    request.nMaxFileTitle = static_cast<DWORD>(buffers.fileTitle.size());
    request.lpstrInitialDir = NullWhenEmpty(buffers.initialFolder);
    request.lpstrTitle = NullWhenEmpty(buffers.title);
    request.lpstrDefExt = NullWhenEmpty(buffers.defaultExtension);
    request.lpfnHook = DialogHook;
    request.Flags = OpenFileFlags(settings);
    return request;
}

std::string FileDialogFailureMessage(DWORD errorCode) {
    std::string reason;
    switch (errorCode) {
        case FNERR_BUFFERTOOSMALL:
            reason = "文件名太长";
            break;
        case FNERR_INVALIDFILENAME:
            reason = "文件名无效";
            break;
        case CDERR_MEMALLOCFAILURE:
        case CDERR_MEMLOCKFAILURE:
            reason = "内存不足";
            break;
        default:
            reason = "系统错误";
            break;
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%04lX", static_cast<unsigned long>(errorCode));
    return "无法选择文件：" + reason + "（对话框错误代码 " + code + "）";
}

bool ShowFileDialog(HWND owner, LoadedUnit& unit) {
    OpenFileBuffers buffers;
    OPENFILENAMEW request =
        BuildOpenFileRequest(*SettingsOf<FileDialogSettings>(unit), unit.text, owner, buffers);
    HWND focus = GetFocus();
    // The owner is disabled by hand for the whole call rather than left to the dialog's own modal
    // loop: so it is disabled from before the dialog exists until after it is gone, whatever the
    // dialog does with its owner, and disabling sends the frame WM_CANCELMODE, on which it
    // remembers its focused unit. It is enabled again before the focus goes back, since a unit of
    // a disabled window cannot take the focus.
    const bool ownerWasEnabled = IsWindowEnabled(owner) != FALSE;
    if (ownerWasEnabled) {
        EnableWindow(owner, FALSE);
    }
    const BOOL confirmed = GetOpenFileNameW(&request);
    if (ownerWasEnabled) {
        EnableWindow(owner, TRUE);
    }
    if (IsWindow(focus)) {
        SetFocus(focus);
    }
    if (!confirmed) {
        if (const DWORD error = CommDlgExtendedError(); error != 0) {
            ShowMessageBox(FileDialogFailureMessage(error), kIconStop);
        }
        return false;
    }
    unit.text = ToUtf8(buffers.path.c_str());
    return true;
}
