#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>

// A regular file's bytes seen in place through windows of its mapping, without a copy: the
// fast way through a large file in the page cache. A file that shrinks while a window is seen
// must not end the program, so the window's lost pages read as zeros and the visit fails.

// What a window's visit reports when the file lost bytes meanwhile.
inline constexpr const char* kChangedWhileRead = "the file changed while it was read";

// The length of the regular file behind stream; nullopt for anything else (a pipe, a terminal,
// a device), which can only be read in order.
std::optional<std::uint64_t> RegularFileLength(std::FILE* stream);

// Asks the system to start reading bytes [offset, offset + length) of the file behind stream
// into memory, without waiting for them.
void ReadFileAhead(std::FILE* stream, std::uint64_t offset, std::uint64_t length);

// Maps bytes [offset, offset + length) of the regular file behind stream, reads them in, and
// hands them to visit as one span. Several threads may visit windows of one file at once.
// Returns the system's reason when the window cannot be mapped, kChangedWhileRead when the file
// lost some of the window's bytes during the visit (visit then saw zeros for them), else "".
std::string VisitFileWindow(std::FILE* stream, std::uint64_t offset, std::size_t length,
                            const std::function<void(std::span<const std::uint8_t>)>& visit);

// Reads bytes [offset, offset + length) of the regular file behind stream into chunk, a piece at
// a time, and hands each piece to visit: for a window that cannot be mapped, when the address
// space is short. Several threads may read one file at once, each with a chunk of its own.
// Returns the system's reason when reading fails, kChangedWhileRead when the file ends early.
std::string ReadFileRange(std::FILE* stream, std::uint64_t offset, std::uint64_t length,
                          std::span<std::uint8_t> chunk,
                          const std::function<void(std::span<const std::uint8_t>)>& visit);
