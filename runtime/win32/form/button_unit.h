#pragma once

#include <windows.h>

#include "runtime/win32/form/loaded_window.h"

// A push button: a Win32 BUTTON control that the system draws.

// The window styles of a button with these settings.
DWORD ButtonStyles(const UnitDescription& unit, const ButtonSettings& settings);

// Creates the button's window, hidden, as a child of parent. Returns false when that failed.
bool CreateButton(HWND parent, LoadedUnit& unit);

// Whether the button is a default button, which Enter presses.
bool IsDefaultButton(const LoadedUnit& unit);
