#pragma once

#include <string>
#include <string_view>

// Texts are UTF-8 inside the program and UTF-16 at the Win32 boundary; these two convert
// between them. Neither fails: bytes that are not valid UTF-8, and a UTF-16 surrogate without
// its partner, become U+FFFD, the replacement character.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);
