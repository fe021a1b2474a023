#include "cli/hex_digits.h"

#include "core/hex_decoder.h"

HexDigits DecodeHexDigits(std::string_view text) {
    HexDigits result;
    result.bytes.resize((text.size() + 1) / 2);
    const std::size_t rejected = DecodeHexPairs(text, result.bytes);
    if (rejected != std::string_view::npos) {
        result.bytes.clear();
        result.badPosition = rejected + 1;
    }
    return result;
}
