#pragma once

#include <string>
#include <string_view>

#include "app/file_kind.h"

// What the box of 标签2's firmware image and transport stream item tells the user.

// The image's span, its fill and both checksums.
std::string ImageMessage(FileKindName kind, const ImageFacts& image);

// The stream's sections by PID, and the first bad one.
std::string StreamMessage(const StreamFacts& stream);

// The file starts as a firmware file but is not a whole one: text says why (FileKind::text).
std::string KindProblemMessage(std::string_view text);

// The file no longer starts as it did when the item was offered.
inline constexpr std::string_view kNoLongerAKindMessage =
    "数据文件已不是固件映像或传输流，可能已被修改。";
