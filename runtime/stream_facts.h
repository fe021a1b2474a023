#pragma once

#include <cstdio>

// What a command-line program may ask of a stream before it shows how far it has come.

// Whether stream is a terminal (a console on Windows) that a person watches.
bool IsTerminal(std::FILE* stream);
