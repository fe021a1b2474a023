#pragma once

#include <string>
#include <string_view>

// Texts are UTF-8 inside the program and UTF-16 at the Win32 boundary; these two convert
// between them. Neither fails. A UTF-16 surrogate without its partner, which a file name on
// Windows may hold, is kept as the three bytes of its code unit (WTF-8, the generalised UTF-8),
// so every name that Windows can hold comes back whole from UTF-8; bytes that are not valid
// UTF-8 become U+FFFD, the replacement character.
std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);
