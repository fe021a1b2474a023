#pragma once

#include <vector>

#include <windows.h>

#include "runtime/win32/form/loaded_window.h"

// Which unit has the keyboard focus, and the window-level keys that move it.

// The units that take the focus now (tab stop, visible, enabled), in focus order: ascending
// tab-order number, and units with equal numbers in the reverse of the stored order.
std::vector<LoadedUnit*> FocusOrder(LoadedWindow& window);

// Gives the focus back to the unit that had it, or to the first unit of the focus order.
void RestoreFocus(LoadedWindow& window);

// Enables or disables the unit's window. A unit that loses the focus by being disabled hands
// it to the first unit of the focus order, so that the window's keys still reach a unit.
void EnableUnit(LoadedWindow& window, const LoadedUnit& unit, bool enabled);

// Remembers the unit that has the focus, when the window is deactivated or disabled; keeps the
// unit remembered before when none has it.
void RememberFocus(LoadedWindow& window);

// The window-level key handling, applied to every key message before it is dispatched.
// Returns true when the key was consumed and must not be dispatched.
bool PreTranslateWindowKey(const MSG& message);
