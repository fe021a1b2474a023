#pragma once

#include <string>
#include <vector>

// Files that the user hands to the program from outside the window: named on its command line
// (as "Open with" does), or dropped on the window. Each is a full path, in the order given.

// The arguments of the command line, a relative name resolved against the current directory that
// the program was started in, before StartRuntime moved it. Empty when there are none.
std::vector<std::string> StartFiles();

// The files of the drop that the routine bound to the window's kFilesDroppedEvent is handling;
// empty at any other time.
std::vector<std::string> DroppedFiles();
