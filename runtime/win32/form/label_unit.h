#pragma once

#include <string_view>

#include <windows.h>

#include "runtime/win32/form/loaded_window.h"

// A label: a child window that paints its caption itself.

// Creates the label's window, hidden, as a child of parent. Returns false when that failed.
bool CreateLabel(HWND parent, LoadedUnit& unit);

// Keeps the caption and shows it at the label's next paint; raises no event.
void SetLabelCaption(LoadedUnit& unit, std::string_view caption);

// Paints the caption in this colour from now on.
void SetLabelTextColour(LoadedUnit& unit, COLORREF colour);
