#pragma once

#include <span>
#include <string_view>

#include "runtime/win32/form/form_description.h"

// The program's stored window descriptions, which it hands to the support library at start.

// Replaces the stored windows. They must live for the whole run.
void RegisterStoredWindows(std::span<const WindowDescription> windows);

// The stored window with this id, or nullptr when there is none.
const WindowDescription* FindWindowDescription(int windowId);

// Whether a unit, or a window, of this name stands in the stored windows.
bool IsStoredUnit(std::string_view unit);
