#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// What a command-line program needs of the system: its standard streams as text and bytes, and
// the system's own words when one of them fails (its inputs: runtime/opened_input.h).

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

// Whether a file name may hold a backslash. It may on POSIX systems; on Windows the backslash
// separates folders, so no name holds one, nor a line feed or a carriage return.
bool NamesMayHoldBackslash();
