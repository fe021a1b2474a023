#pragma once

#include <cstdint>
#include <span>

#include "runtime/win32/form/form_description.h"

// The whole run of a window program, called by its process entry (WinMain) with what the
// program owns: its stored windows, which must live for the whole run, and its entry routine
// (ProgramStart). Installs the window program's runtime error report, the box
// (runtime/win32/runtime_error_box.h), and hands long work its platform
// (runtime/win32/window_file_work.h); the entry routine may
// install a report of its own. Calls the entry routine once, then the shutdown, and ends the
// process with the code of the quit request that ended the message loop.
[[noreturn]] void RunWindowProgram(std::span<const WindowDescription> storedWindows,
                                   std::int32_t (*programStart)());
