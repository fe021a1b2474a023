#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

// What a command-line program may ask of an open stream before it shows how far it has come.

// Whether stream is a terminal (a console on Windows) that a person watches.
bool IsTerminal(std::FILE* stream);

// The size of the regular file that stream reads; nullopt for pipes, terminals and devices.
std::optional<std::uint64_t> RegularFileSize(std::FILE* stream);
