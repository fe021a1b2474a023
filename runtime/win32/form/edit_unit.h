#pragma once

#include <string>
#include <string_view>

#include <windows.h>

#include "runtime/win32/form/loaded_window.h"

// An edit box: a Win32 EDIT control. A single-line box shows its line vertically centred.

// The window styles of an edit box with these settings.
DWORD EditBoxStyles(const UnitDescription& unit, const EditSettings& settings);

// Creates the edit box's window, hidden, as a child of parent. Returns false when that failed.
bool CreateEditBox(HWND parent, LoadedUnit& unit);

// The box's content as the user sees it, as the caller's own copy.
std::string GetEditText(const LoadedUnit& unit);

// Replaces the whole content and raises the content-changed event exactly once.
void SetEditText(LoadedUnit& unit, std::string_view text);

// The box reported a change of its content (EN_CHANGE).
void OnEditChanged(const LoadedUnit& unit);

// Prepares dc for drawing the box's text (WM_CTLCOLOREDIT) and returns its background brush.
HBRUSH PrepareEditColours(const LoadedUnit& unit, HDC dc);

// Whether the box keeps this key for itself instead of the window: Enter in an editable
// multi-line box.
bool EditClaimsKey(const LoadedUnit& unit, WPARAM virtualKey);
