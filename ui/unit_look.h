#pragma once

#include <windows.h>

#include "ui/form_description.h"

// The colour to paint with: the system's button-face colour for kButtonFaceColour, else itself.
COLORREF ResolveColour(COLORREF colour);

// A brush of the colour; the caller deletes it.
HBRUSH CreateColourBrush(COLORREF colour);

struct BorderStyles {
    DWORD style;
    DWORD exStyle;
};

// The window styles that draw a unit's border.
BorderStyles StylesOfBorder(Border border);
