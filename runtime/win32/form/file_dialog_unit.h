#pragma once

#include <array>
#include <string>

#include <windows.h>

#include <commdlg.h>

#include "runtime/win32/form/loaded_window.h"

// The common-dialog unit of the open-file kind. It has no window; ShowFileDialog shows the
// system's open-file dialog modal over the owner.

inline constexpr std::size_t kPathBufferSize = 260;
inline constexpr std::size_t kFileTitleBufferSize = 64;

// The buffers that the dialog fills, in UTF-16 code units; they must outlive the request that
// points into them.
struct OpenFileBuffers {
    std::array<wchar_t, kPathBufferSize> path{};
    std::array<wchar_t, kFileTitleBufferSize> fileTitle{};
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

// Shows the dialog; while it is open the owner is disabled. Returns true when the user confirmed
// a file, whose full path is then the unit's FileName (UTF-8); otherwise FileName is unchanged.
bool ShowFileDialog(HWND owner, LoadedUnit& unit);
