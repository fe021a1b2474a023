#pragma once

#include "ui/form_description.h"
#include "ui/loaded_window.h"

// Creates the font of a unit from its stored description. Falls back to the system's default
// GUI font when the description is incomplete or the font cannot be created.
UniqueFont CreateUnitFont(const FontDescription& font);
