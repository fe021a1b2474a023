#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Base64 as playlists and manifests carry binary cues: the standard alphabet or the URL-safe
// one, '=' padding optional, blanks and line breaks between characters ignored.

struct Base64Problem {
    std::string message;  // "'#' at position 7 is not a base64 character", ...
};

std::variant<std::vector<std::uint8_t>, Base64Problem> DecodeBase64(std::string_view text);
