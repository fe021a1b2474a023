#pragma once

#include <windows.h>

#include "runtime/win32/form/form_description.h"
#include "runtime/win32/unique_gdi_object.h"

// The flag or style of an alignment: the near one (left or top), the centre one or the far one
// (right or bottom).
constexpr UINT ByAlign(Align align, UINT nearValue, UINT centreValue, UINT farValue) {
    switch (align) {
        case Align::Near:
            return nearValue;
        case Align::Centre:
            return centreValue;
        case Align::Far:
            return farValue;
    }
    return nearValue;
}

// The colour to paint with: the system's button-face colour for kButtonFaceColour, else itself.
COLORREF ResolveColour(COLORREF colour);

// A brush of the colour.
UniqueBrush CreateColourBrush(COLORREF colour);

struct BorderStyles {
    DWORD style;
    DWORD exStyle;
};

// The window styles that draw a unit's border.
BorderStyles StylesOfBorder(Border border);
