#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Writes UTF-8 text to stream so that it reads right: on Windows a console is given the text as
// UTF-16, whatever its code page; pipes and files, and everything elsewhere, get the bytes.
// Returns the reason when the text could not be written whole, else an empty string.
std::string WriteText(std::FILE* stream, std::string_view text);
