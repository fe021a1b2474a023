#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Dialog boxes (window class "#32770": the message boxes and the open-file dialog), found, read
// and answered as a user would. A box shows only once its texts are set, so these look at
// visible boxes only.

// The open-file dialog keeps the file name in the edit box with this id.
inline constexpr int kFileNameBox = 0x480;

// The first visible dialog box of the process, or nullptr; with a caption, only a box with that
// caption.
HWND FindDialog(DWORD processId, std::string_view caption = {});

// The first visible dialog box of the calling thread, or nullptr.
HWND FindOwnDialog();

// Waits up to the deadline for FindDialog to find a box; nullptr when none showed.
HWND WaitForDialog(DWORD processId, std::string_view caption = {});

// For a box of another thread or process: presses the button with this command id (IDOK,
// IDCANCEL) and waits for the box to close. A box still open after the deadline is sent Cancel
// and Close, and the answer is false.
bool AnswerDialog(HWND dialog, int command);

// The text of a window of any thread or process, read as UTF-16 and given as UTF-8:
// GetWindowText answers nothing across processes under Wine, WM_GETTEXT does.
std::string TextOf(HWND window);

std::string ClassOf(HWND window);

// The message of a message box: the text of its static control 0xFFFF.
std::string MessageBoxText(HWND box);
