#pragma once

#include "runtime/win32/form/loaded_window.h"

// Ctrl+C in the loaded window. An edit box with a selection copies it itself, as it always does;
// otherwise the window raises its copy-key event, when a routine is bound to it. Returns true
// when the key was taken here and must not reach the focused unit.
bool OnCopyKey(const LoadedWindow& window, const LoadedUnit* focused);
