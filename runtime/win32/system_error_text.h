#pragma once

#include <windows.h>

#include <string>

// The system's own description of an error code, in UTF-8, without the line break the system
// puts at its end. Never empty: an unknown code reads as its number.
std::string SystemErrorText(DWORD code);
