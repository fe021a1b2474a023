#pragma once

#include <string>

// Every byte of the file called name (runtime/console_text.h), "-" meaning standard input.
struct WholeFile {
    std::string bytes;
    std::string error;  // empty on success, otherwise the reason the reading failed
};

WholeFile ReadWholeFile(const std::string& name);
