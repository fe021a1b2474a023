#pragma once

#include <string>

// What --help prints: the forms of the command line, then every option of the option table
// under its heading with its help, then the exit statuses.
std::string UsageText();
