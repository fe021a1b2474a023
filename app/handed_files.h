#pragma once

#include <span>
#include <string>

// Files that the user hands over from outside the window: dropped on it, named on the command
// line, or chosen in Explorer's menu. One file is chosen exactly as a pick in the file dialog
// would be. Several files, or a folder, open the results window over every file among them; one
// checksum list (by its extension) opens it to verify the list.
void ChooseHandedFiles(std::span<const std::string> names);

// The window's drop event: the dropped files.
void FilesDropped();
