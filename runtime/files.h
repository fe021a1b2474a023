#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Data files opened through the support library, named by file numbers. A file number is an
// opaque non-zero value, never a small counter; 0 means no file. Every operation is silent for
// a number that does not name an open file: it shows nothing and changes nothing.
using FileNumber = std::uint32_t;

struct FileOpening {
    FileNumber number = 0;      // 0 when the file could not be opened
    std::string failureReason;  // the system's words for why it could not, else empty
};

// Opens an existing file, named in UTF-8, for reading only, letting others read and write it
// meanwhile, so that read-only files and files on read-only media open too. Nothing is ever
// written to the file.
FileOpening OpenFileForReading(std::string_view path);

// Whether the path names an existing folder, which has no content of its own to read.
bool IsFolder(std::string_view path);

// The file's size in bytes, or -1 for a number that is not open or a size that cannot be had.
std::int64_t FileLength(FileNumber file);

// Sets the file position back to the first byte.
void MoveToFileStart(FileNumber file);

struct FileReading {
    std::size_t count = 0;      // bytes placed at the start of the destination
    std::string failureReason;  // empty when reading worked, else the system's words
};

// Reads from the current position until destination is full or the file ends, so fewer bytes
// than asked for mean the end of the file. Reads nothing for a number that is not open.
FileReading ReadFileBytes(FileNumber file, std::span<std::uint8_t> destination);

// Closes the file; its number no longer names an open file afterwards.
void CloseFile(FileNumber file);
