#pragma once

#include <optional>
#include <string>
#include <string_view>

// An item in Explorer's context menu of every file, for the current user only (no administrator
// rights needed), stored under the program's own key (a name without backslashes): the item
// shows this text with the program's icon, and starts the program with the file that was
// right-clicked. Adding it again points it at where the program is now. Returns the system's
// reason when it could not be added.
std::optional<std::string> AddFileContextMenuItem(std::string_view key, std::string_view text);

// Removes the item of that key and what adding it created, nothing else. Returns the system's
// reason when it could not be removed; an item that is not there is removed already.
std::optional<std::string> RemoveFileContextMenuItem(std::string_view key);
