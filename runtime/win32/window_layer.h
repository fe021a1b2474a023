#pragma once

#include <windows.h>

#include <string_view>

// What the window layer (ui/) provides to the support library on Win32.

// Whether a unit of this name stands in one of the stored window descriptions.
bool IsStoredUnit(std::string_view unit);

// Creates the window with this id and its units from the stored description and shows it.
// Returns false when no description has that id or the window cannot be created.
bool CreateStoredWindow(int windowId);

// The window-level key handling, applied to every key message before it is dispatched.
// Returns true when the key was consumed and must not be dispatched.
bool PreTranslateWindowKey(const MSG& message);
