#pragma once

#include <string>

#include <windows.h>

#include <commdlg.h>

#include "runtime/win32/form/loaded_window.h"

// The common-dialog unit of the open-file kind. It has no window; ShowFileDialog shows the
// system's open-file dialog modal over the owner.

// The longest path that Windows takes, 32,767 UTF-16 units, and its terminating null: a file
// that can be opened at all can be picked. A name within a folder has at most 255 units.
inline constexpr std::size_t kPathBufferSize = 32768;
inline constexpr std::size_t kFileTitleBufferSize = 256;

// The buffers that the dialog fills, in UTF-16 code units; they must outlive the request that
// points into them.
struct OpenFileBuffers {
    std::wstring path = std::wstring(kPathBufferSize, L'\0');
    std::wstring fileTitle = std::wstring(kFileTitleBufferSize, L'\0');
    std::wstring title;
    std::wstring filter;
    std::wstring initialFolder;
    std::wstring defaultExtension;
};

// The dialog flags that the settings ask for.
DWORD OpenFileFlags(const FileDialogSettings& settings);

// The request for GetOpenFileNameW: the settings, the current FileName as the initial name, and
// buffers for what the dialog returns.
OPENFILENAMEW BuildOpenFileRequest(const FileDialogSettings& settings, const std::string& fileName,
                                   HWND owner, OpenFileBuffers& buffers);

// What the "信息：" box says when the dialog could not be shown or failed for any other reason
// than the user's cancel, from its extended error code (CommDlgExtendedError).
std::string FileDialogFailureMessage(DWORD errorCode);

// Shows the dialog; while it is open the owner is disabled. Returns true when the user confirmed
// a file, whose full path is then the unit's FileName (UTF-8); otherwise FileName is unchanged.
// A failure other than the user's cancel is told in a "信息：" box.
bool ShowFileDialog(HWND owner, LoadedUnit& unit);
