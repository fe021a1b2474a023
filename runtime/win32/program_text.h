#pragma once

#include <string>
#include <string_view>

// The program's texts (file names included) where they cross to and from the ...W functions:
// the one place that knows how the program's texts are encoded, the ANSI code page that its
// ...A calls expect. Neither fails: what cannot be converted becomes a replacement character.
std::wstring ProgramTextToWide(std::string_view text);
std::string WideToProgramText(std::wstring_view wide);
