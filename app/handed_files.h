#pragma once

#include <span>
#include <string>

// Files that the user hands over from outside the window: dropped on it, or named on the command
// line. The first one that is not a folder is chosen exactly as a pick in the file dialog would
// be; when there were others, a box says that one file is checked at a time and which one was
// chosen. When there were only folders, a box says that a folder cannot be checked, and nothing
// changes.
void ChooseHandedFiles(std::span<const std::string> names);

// The window's drop event: the dropped files.
void FilesDropped();

// The files named on the command line, once the window is shown.
void ChooseStartFiles();
