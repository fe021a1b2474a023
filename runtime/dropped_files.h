#pragma once

#include <string>
#include <vector>

// Files that the user drops on the window from outside, each a full path, in the order given.

// The files of the drop that the routine bound to the window's kFilesDroppedEvent is handling;
// empty at any other time.
std::vector<std::string> DroppedFiles();
