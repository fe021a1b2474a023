#pragma once

#include <windows.h>

#include <shellapi.h>

#include "runtime/win32/form/loaded_window.h"

// Files dropped on a loaded window from outside, as the shell delivers them: a WM_DROPFILES with
// the names in a DROPFILES block of global memory.

// Lets the shell drop files on the window when the program has a routine for its drops, so the
// pointer shows whether a drop would be taken.
void AcceptDroppedFiles(const LoadedWindow& window);

// Hands the names dropped on the loaded window to the routine bound to its drops, and frees the
// drop. A drop while the window is disabled (a message box, the file dialog) or while a routine
// runs is refused: it would start a second routine inside the first.
void OnDropFiles(HDROP drop);
