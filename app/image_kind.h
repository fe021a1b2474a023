#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "app/file_kind.h"
#include "app/kind_reader.h"

// The memory image of a record or ELF file and its checksums.

// Larger record or ELF files are not read as images, so that the memory an image takes stays
// bounded: an ELF file is held whole, its headers may lie anywhere in it.
inline constexpr std::int64_t kLargestImageFile = std::int64_t{256} << 20;
inline constexpr std::string_view kTooLargeForAnImage =
    "larger than 256 MiB, too large to be read as an image";

// The image that the file of this kind describes, first being its first bytes and reader giving
// the rest, checksummed over its span with the gaps filled with kImageFill. The problem when the
// file cannot be read as such: a broken record names its line. Reading the file takes the first
// half of the percent done, the checksum the second. After a stop or a read failure (see
// reader) the result means nothing.
std::variant<ImageFacts, std::string> ReadImageFacts(FileKindName kind,
                                                     std::span<const std::uint8_t> first,
                                                     KindReader& reader);
