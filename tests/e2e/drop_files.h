#pragma once

#include <windows.h>

#include <string>
#include <vector>

// What became of a drop.
enum class DropOutcome {
    Taken,    // the window took the files and said it was done with them
    Refused,  // the window turned the drop down
    Failed,   // the drop could not be made: the reason went to standard error
};

// Drops files on a window of another process as a Linux desktop does: a program of the desktop's
// side offers them over X's drag-and-drop protocol on the window's X window, and Wine hands them
// to the program as the shell would, with a WM_DROPFILES in the program's own thread. Returns when
// the drop is over; the window may take its WM_DROPFILES a moment later.
DropOutcome DropFiles(HWND window, const std::vector<std::string>& paths);
