#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a folder holds, one level deep, as the file system says it without following anything.

enum class EntryKind {
    kFile,        // a file, or a symbolic link to one: its content is read through it
    kFolder,      // a folder of its own
    kJunction,    // a junction (mount point) to a folder elsewhere
    kFolderLink,  // a symbolic link to a folder
};

struct FolderEntry {
    std::string name;  // UTF-8, without the folder
    EntryKind kind = EntryKind::kFile;
    std::int64_t size = 0;  // bytes, for a file
    bool hiddenOrSystem = false;
};

struct FolderListing {
    std::vector<FolderEntry> entries;  // in no particular order; never "." or ".."
    std::string failureReason;         // the system's words when the folder could not be read
};

// The entries of the folder, named in UTF-8 and of any length (long paths take the
// extended-length form), hidden and system ones included.
FolderListing ListFolder(std::string_view folder);
