#pragma once

#include <cstdint>
#include <span>
#include <string>

// The files a command-line program writes whole, at the speed the system allows; failures come
// as the system's own reasons (runtime/console_text.h).

// A file that nobody else has, opened to write bytes: created only if no file of that name
// exists. Its bytes are written by the system's own calls, so that a failure (a full disk, say)
// comes with the system's reason.
struct NewFile {
    std::intptr_t handle = -1;  // the descriptor or handle; -1 when it could not be created
    std::string failureReason;  // then why
    bool nameTaken = false;     // a file of that name exists
};

NewFile CreateNewFile(const std::string& name);

// Writes bytes at offset; an offset past the end leaves zeros (or a hole) between.
std::string WriteBytesAt(const NewFile& file, std::uint64_t offset,
                         std::span<const std::uint8_t> bytes);

// Closes the file; the reason when what was written could not be kept, else "".
std::string CloseNewFile(NewFile& file);

// Writes all of bytes to standard output by the system's own calls, after what the C library
// holds for it. A pipe that takes only some of them is handed the rest, so that a reader gone
// meanwhile is told in the system's words: the C library of Windows fails such a write with an
// older call's reason ("Invalid handle"). Returns the reason when that fails, else "".
std::string WriteStandardOutput(std::span<const std::uint8_t> bytes);

// Gives the file called from the name to, in one step: to is either the old file or the new
// one, never half written. The new file keeps what a user set on an old one (its mode bits on
// POSIX, its attributes on Windows), unless the old name is a link, which is replaced, not
// followed. Returns the reason when that fails, else an empty string.
std::string RenameReplacing(const std::string& from, const std::string& to);
