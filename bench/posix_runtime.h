#pragma once

#include <string_view>

#include "runtime/file_work_platform.h"

// The bench's own stand-in for the support library's API, linked in its place (an object
// library, so that its definitions are the ones taken): files are POSIX files, the window is only
// the texts that the program writes, and the open-file dialog confirms one path at once.

// The path that the open-file dialog confirms from now on.
void ConfirmInDialog(std::string_view path);

// The long work on POSIX: the file handed over as its descriptor, and a window that only waits.
extern const FileWorkPlatform kPosixFileWork;
