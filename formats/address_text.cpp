#include "formats/address_text.h"

#include <cstdio>

std::string HexAddress(std::uint64_t address) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(address));
    return text;
}

std::string SpanText(ImageSpan span) {
    return HexAddress(span.start) + ":" + HexAddress(span.end);
}
