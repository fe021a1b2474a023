#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>

// A regular file's bytes read by their position, so that several threads read one file at once:
// how a large file in the system's cache is read on every core.

// What a reading reports when the file ends before the bytes it was to read.
inline constexpr const char* kChangedWhileRead = "the file changed while it was read";

// The length of the regular file behind stream; nullopt for anything else (a pipe, a terminal,
// a device), which can only be read in order.
std::optional<std::uint64_t> RegularFileLength(std::FILE* stream);

// Whether all of the first length bytes of the regular file behind stream are in the system's
// cache, so that reading them costs copying alone, which cores can share; a file that must come
// from its disk is best read in one stream, in order. False where the system cannot tell cheaply.
bool FileCached(std::FILE* stream, std::uint64_t length);

// Reads bytes [offset, offset + length) of the regular file behind stream into chunk, a piece at
// a time, and hands each piece to visit. Several threads may read one file at once, each with a
// chunk of its own. Returns the system's reason when reading fails, kChangedWhileRead when the
// file ends early (it shrank meanwhile), else "".
std::string ReadFileRange(std::FILE* stream, std::uint64_t offset, std::uint64_t length,
                          std::span<std::uint8_t> chunk,
                          const std::function<void(std::span<const std::uint8_t>)>& visit);
