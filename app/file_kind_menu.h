#pragma once

#include <optional>

#include "runtime/context_menu.h"

// 标签2's menu item for a chosen file that is more than bytes. Without a chosen file, and for
// other files, there is none.

// "按固件映像计算" for a record or ELF file, "检查传输流" for a transport stream, as the chosen
// file's first bytes show; nullopt for every other file and without one.
std::optional<MenuItem> FileKindMenuItem();

// The item chosen: reads the chosen file whole as a computation reads it, with progress and cancel,
// and tells in a box what it holds: the image's span, fill and both checksums, or the stream's
// sections by PID and the first bad one. A file that cannot be read is reported as a computation
// reports it; the window stays as it was, the file chosen.
void ShowFileKind();
