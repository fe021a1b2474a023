#include "runtime/win32/form/unit_look.h"

COLORREF ResolveColour(COLORREF colour) {
    return colour == kButtonFaceColour ? GetSysColor(COLOR_BTNFACE) : colour;
}

UniqueBrush CreateColourBrush(COLORREF colour) {
    return UniqueBrush(CreateSolidBrush(ResolveColour(colour)));
}

BorderStyles StylesOfBorder(Border border) {
    switch (border) {
        case Border::None:
            return {0, 0};
        case Border::Sunken:
            return {0, WS_EX_CLIENTEDGE};
        case Border::ModalFrame:
            return {0, WS_EX_DLGMODALFRAME};
        case Border::ThinSunken:
            return {0, WS_EX_STATICEDGE};
        case Border::SunkenModalFrame:
            return {0, WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME};
        case Border::Line:
            return {WS_BORDER, 0};
    }
    return {0, 0};
}
