#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>

// A command-line program's bulk reading and the files it writes whole, at the speed the system
// allows; failures come as the system's own reasons (runtime/console_text.h).

// Hands the bytes of stream, from skip bytes past where it stands to its end, to take in
// pieces of at most chunk's size, read into chunk; take returns false to stop early. A file is
// skipped by seeking, a pipe by reading. Nothing may have been read through the stream's buffer
// before. Returns the reason when reading failed, else an empty string.
std::string ReadToEnd(std::FILE* stream, std::uint64_t skip, std::span<std::uint8_t> chunk,
                      const std::function<bool(std::span<const std::uint8_t>)>& take);

// A file that nobody else has, opened to write bytes: created only if no file of that name
// exists.
struct NewFile {
    std::FILE* stream = nullptr;
    std::string failureReason;  // when stream is nullptr
    bool nameTaken = false;     // a file of that name exists
};

NewFile CreateNewFile(const std::string& name);

// Writes bytes at offset of a file being written, then goes on at its end.
std::string WriteAt(std::FILE* stream, std::uint64_t offset, std::span<const std::uint8_t> bytes);

// Gives the file called from the name to, in one step: to is either the old file or the new
// one, never half written. The new file keeps what a user set on an old one (its mode bits on
// POSIX, its attributes on Windows), unless the old name is a link, which is replaced, not
// followed. Returns the reason when that fails, else an empty string.
std::string RenameReplacing(const std::string& from, const std::string& to);
