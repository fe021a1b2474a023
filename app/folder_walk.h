#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/result_row.h"

// The rows of files handed over together: each file, and every file under each folder, hidden
// and system ones included. Junctions and symbolic links to folders are not followed, so no
// walk can come back to where it was: each is a skipped row of its own, and so is a folder that
// could not be read (unreadable, with the system's reason). Names are relative to the common
// parent of what was handed over, or to the folder itself when it came alone; the files of a
// folder come in name order, each folder's files before its subfolders'.
std::vector<ResultRow> RowsOfHandedItems(std::span<const std::string> paths);

// The folder that RowsOfHandedItems names the rows relative to; empty when none holds them all.
std::string FolderOfHandedItems(std::span<const std::string> paths);

// The rows of every file under the folder, named relative to it, as above.
std::vector<ResultRow> RowsUnderFolder(std::string_view folder);

// The folder part of a full path: "C:\a" for "C:\a\b.bin", "C:\" for "C:\b.bin".
std::string ParentFolder(std::string_view path);

// The path of a name relative to folder; the name itself when folder is empty.
std::string JoinedPath(std::string_view folder, std::string_view name);
