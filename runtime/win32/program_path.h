#pragma once

#include <string>

// The full path of the running program's executable, however long.
std::wstring ProgramPath();
