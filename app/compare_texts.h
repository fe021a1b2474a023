#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/related_checksums.h"

// What the comparison of the shown checksum with the clipboard's tells the user.

inline constexpr std::string_view kNoChecksumOnClipboardMessage =
    "剪贴板中没有校验码。\r\n请先复制要比较的校验码（1 到 8 位十六进制数字）。";
inline constexpr std::string_view kClipboardBusyForCompareMessage =
    "剪贴板正被其他程序使用，没有比较校验码，请稍后再试！";

// What a value is that equals the related checksum of data of length bytes, after
// "...的值是同一数据的" (the STM32 unit's value depends on the length).
std::string_view RelatedWording(RelatedModel related, std::uint64_t length);

// The clipboard holds the computed checksum.
std::string ChecksumsEqualMessage(std::uint32_t computed);

// The clipboard holds another value; related names the checksum of the same data that it is, if
// any, over data of length bytes (which matters for the STM32 unit's value only).
std::string ChecksumsDifferMessage(std::uint32_t computed, std::uint32_t expected,
                                   std::optional<RelatedModel> related, std::uint64_t length);

// The data file no longer gives the checksum that was computed over it.
std::string FileChangedMessage(std::string_view path);
