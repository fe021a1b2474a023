#pragma once

#include <windows.h>

#include "runtime/win32/form/loaded_window.h"

// The list view unit: the system's list view in report mode, its columns from the stored
// description.

bool CreateListView(HWND parent, LoadedUnit& unit);

// A notification from a list view to its frame: a click on a column title raises the unit's
// kColumnClickedEvent.
void OnListViewNotify(const NMHDR& notification);

// Rows added one by one would each repaint the list, which costs far more than the row: adding
// holds the list's drawing back and posts this to its frame, which lets it draw again, all new
// rows at once, when the window is next served.
inline constexpr UINT kListDrawMessage = WM_APP + 1;

// The frame's kListDrawMessage for the list view in lParam.
void OnListDraw(HWND list);
