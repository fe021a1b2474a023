#include "ui/unit_font.h"

UniqueFont CreateUnitFont(const FontDescription& font) {
    LOGFONTA description{};
    // A face name that does not fit LF_FACESIZE with its NUL is not a complete description.
    if (font.faceName.empty() || font.faceName.size() >= LF_FACESIZE) {
        return UniqueFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    }
    font.faceName.copy(description.lfFaceName, font.faceName.size());
    description.lfHeight = -font.heightPixels;
    description.lfWeight = FW_NORMAL;
    // The stored character set, precisions, quality and pitch are replaced by these.
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfOutPrecision = OUT_DEFAULT_PRECIS;
    description.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    description.lfQuality = PROOF_QUALITY;
    description.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    HFONT created = CreateFontIndirectA(&description);
    if (created == nullptr) {
        created = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return UniqueFont(created);
}
