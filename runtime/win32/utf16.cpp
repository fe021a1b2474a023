#include "runtime/win32/utf16.h"

#include <cstdint>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

bool IsHighSurrogate(std::uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(std::uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUnit(std::wstring& wide, std::uint32_t codePoint) {
    if (codePoint >= 0x10000) {
        codePoint -= 0x10000;
        wide += static_cast<wchar_t>(0xD800 + (codePoint >> 10));
        wide += static_cast<wchar_t>(0xDC00 + (codePoint & 0x3FF));
    } else {
        wide += static_cast<wchar_t>(codePoint);
    }
}

void AppendUtf8(std::string& utf8, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        utf8 += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (codePoint >> 18));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

// A sequence is decoded while its bytes are in their allowed ranges, which rule out overlong
// forms and code points above U+10FFFF; what breaks off becomes one U+FFFD, as the system's own
// converter does. Unlike it, "\xED\xA0\x80" to "\xED\xBF\xBF" are taken: they are the
// surrogates that ToUtf8 writes for a name that holds one alone.
std::wstring ToWide(std::string_view utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[at++]);
        if (lead < 0x80) {
            wide += static_cast<wchar_t>(lead);
            continue;
        }
        int needed = 0;
        std::uint32_t codePoint = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            codePoint = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : 0x80;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            codePoint = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            wide += kReplacement;
            continue;
        }
        int taken = 0;
        for (; taken < needed && at < utf8.size(); ++taken, ++at) {
            const auto next = static_cast<std::uint8_t>(utf8[at]);
            if (next < low || next > high) {
                break;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        if (taken < needed) {
            wide += kReplacement;
        } else {
            AppendUnit(wide, codePoint);
        }
    }
    return wide;
}

// A surrogate without its partner, which Windows allows in names, is written as the three bytes
// of its code unit (WTF-8), so that ToWide gives the same name back.
std::string ToUtf8(std::wstring_view wide) {
    std::string utf8;
    utf8.reserve(wide.size() * 3);
    for (std::size_t at = 0; at < wide.size(); ++at) {
        const auto unit = static_cast<std::uint32_t>(static_cast<std::uint16_t>(wide[at]));
        if (IsHighSurrogate(unit) && at + 1 < wide.size() &&
            IsLowSurrogate(static_cast<std::uint16_t>(wide[at + 1]))) {
            const auto partner = static_cast<std::uint16_t>(wide[++at]);
            AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (partner - 0xDC00));
        } else {
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}
