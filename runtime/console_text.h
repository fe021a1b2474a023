#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

// What a command-line program needs of the system: its standard streams as text and bytes, the
// files it names, and the system's own words when one of them fails.

// A file opened to read its bytes, or why it could not be.
struct FileForReading {
    std::FILE* stream = nullptr;
    std::string failureReason;  // when stream is nullptr
    bool missing = false;       // no file of that name exists
};

// Opens the file called name to read its bytes. Names are UTF-8: on Windows the file is opened
// by its UTF-16 name, so that any name works whatever the code page, and a path of any length
// works; elsewhere a name is bytes and passed on as it is.
FileForReading OpenForReading(const std::string& name);

// Bytes read from a stream, and why the reading stopped short when it failed.
struct StreamReading {
    std::size_t count = 0;      // fewer than asked for at the end of the stream or after a failure
    std::string failureReason;  // empty unless the reading failed
};

// Reads as many bytes as destination holds, fewer only at the end or on a failure.
StreamReading ReadStream(std::FILE* stream, std::span<std::uint8_t> destination);

// Makes standard input deliver raw bytes. Windows would otherwise turn CR LF into LF and stop at
// the first Ctrl+Z; elsewhere there is nothing to do.
void SetStdinBinary();

// Makes standard output take raw bytes, for a program that writes a file's bytes there. Windows
// would otherwise turn LF into CR LF; elsewhere there is nothing to do.
void SetStdoutBinary();

// Writes UTF-8 text to stream so that it reads right: on Windows a console is given the text as
// UTF-16, whatever its code page; pipes and files, and everything elsewhere, get the bytes.
// Returns the reason when the text could not be written whole, else an empty string.
std::string WriteText(std::FILE* stream, std::string_view text);

// Why the C library's last call on a stream failed, in the system's words. On Windows the C
// library's errno holds only a rough mapping of the system's error (most of them read "Invalid
// argument"), so the text is the system's own for its code. Call it right after the failing call:
// it forgets the failure, so that a later one is not taken for it.
std::string LastStreamFailure();
