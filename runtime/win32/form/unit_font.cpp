#include "runtime/win32/form/unit_font.h"

#include "runtime/win32/form/dpi_scaling.h"
#include "runtime/win32/utf16.h"

UniqueFont CreateUnitFont(const FontDescription& font, int dpi) {
    // A face name that does not fit LF_FACESIZE with its NUL is not a complete description.
    const std::wstring faceName = ToWide(font.faceName);
    if (faceName.empty() || faceName.size() >= LF_FACESIZE) {
        return UniqueFont();
    }
    LOGFONTW description{};
    faceName.copy(description.lfFaceName, faceName.size());
    description.lfHeight = -ScaleToDpi(font.heightPixels, dpi);
    description.lfWeight = FW_NORMAL;
    // A description holds only the face and the height; the rest is the same for every unit.
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = PROOF_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    return UniqueFont(CreateFontIndirectW(&description));
}

HFONT FontOrDefault(const UniqueFont& font) {
    return font ? font.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}
