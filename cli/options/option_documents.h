#pragma once

#include <string>

// The documents that ship beside quilmar-crc and say its options, written from the option table
// (cli/option_table.h) so that they cannot drift from what the program takes.

// The bash completion: every option, and the words that options take.
std::string BashCompletion();

// The man page's OPTIONS section, from ".SH OPTIONS" to the section after it.
std::string ManPageOptions();
