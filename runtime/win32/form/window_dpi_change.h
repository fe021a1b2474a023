#pragma once

#include <windows.h>

#include "runtime/win32/form/loaded_window.h"

// The monitor's DPI has changed (WM_DPICHANGED): the frame takes the place that the system
// suggests, and every unit its stored place and font at the new DPI.
void ApplyWindowDpi(LoadedWindow& window, int dpi, const RECT& suggested);
