#pragma once

#include "runtime/win32/form/form_description.h"
#include "runtime/win32/form/loaded_window.h"

// Creates the font of a unit from its stored description, its height scaled to the DPI. Empty
// when the description is incomplete or the font cannot be created.
UniqueFont CreateUnitFont(const FontDescription& font, int dpi);

// The font to draw with: the unit's own, or the system's default GUI font in its place.
HFONT FontOrDefault(const UniqueFont& font);
