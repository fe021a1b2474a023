#pragma once

#include <windows.h>

#include "runtime/win32/form/loaded_window.h"

// The list view unit: the system's list view in report mode, its columns from the stored
// description.

bool CreateListView(HWND parent, LoadedUnit& unit);

// A notification from a list view to its frame: a click on a column title raises the unit's
// kColumnClickedEvent.
void OnListViewNotify(const NMHDR& notification);
