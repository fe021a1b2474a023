#pragma once

#include <string_view>

// The runtime error report of window programs, which RunWindowProgram installs: a box that tells
// what went wrong, then the end of the process with exit code -1, without the exit routine.
[[noreturn]] void ReportRuntimeErrorInBox(int code, std::string_view message);
