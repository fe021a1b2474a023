#pragma once

#include <string>
#include <vector>

// Files that the user hands to the program on its command line (as "Open with" does), each a full
// path, in the order given.

// The arguments of the command line, a relative name resolved against the current directory that
// the program was started in, before StartRuntime moved it. Empty when there are none.
std::vector<std::string> StartFiles();

// Keeps the files named on the command line as full paths, for StartFiles. Called by
// StartRuntime while the current directory is still the one the program was started in.
void CaptureStartFiles();
