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

// Opens the files of this extension (".xyz") with the program, for the current user only: the
// extension names the program's class, whose open command starts the program with the file and
// whose icon is the program's. Adding it again points it at where the program is now. Returns the
// system's reason when it could not be added.
std::optional<std::string> AddFileAssociation(std::string_view extension,
                                              std::string_view className);

// Removes the class, and the extension's key while it still names the class, nothing else.
// Returns the system's reason when they could not be removed; what is not there is removed.
std::optional<std::string> RemoveFileAssociation(std::string_view extension,
                                                 std::string_view className);
