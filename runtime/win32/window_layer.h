#pragma once

#include <windows.h>

// What the window components (runtime/win32/form/) provide to the start and the message loop of
// a window program. Tests of the start and the loop link a fake in their place.

// Creates the window with this id and its units from the stored description and shows it.
// Returns false when no description has that id or the window cannot be created.
bool CreateStoredWindow(int windowId);

// The window-level key handling, applied to every key message before it is dispatched.
// Returns true when the key was consumed and must not be dispatched.
bool PreTranslateWindowKey(const MSG& message);
