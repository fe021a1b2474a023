#pragma once

#include <windows.h>

#include <cstdint>
#include <span>

#include "runtime/files.h"
#include "runtime/win32/unique_handle.h"

// Closes every file still open through the support library, ignoring errors. Part of both the
// normal shutdown and the runtime error report.
void CloseAllFiles();

// Takes the file's handle out of the open files: its number names no open file until
// PutBackOpenFile. The handle is INVALID_HANDLE_VALUE for a number that is not open, and
// putting that back changes nothing.
UniqueHandle TakeOutOpenFile(FileNumber file);
void PutBackOpenFile(FileNumber file, UniqueHandle handle);

// Reads as ReadFileBytes does, from a handle; nothing from INVALID_HANDLE_VALUE.
FileReading ReadFromHandle(HANDLE handle, std::span<std::uint8_t> destination);
