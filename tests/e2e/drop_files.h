#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Drops files on a window of another process as the shell does: a WM_DROPFILES with a DROPFILES
// block of wide names in global memory of that process. A helper library loaded into the process
// for the moment posts it there. Returns whether the drop was posted; the window takes it when
// it gets to it.
bool DropFiles(HWND window, const std::vector<std::string>& paths);
