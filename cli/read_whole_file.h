#pragma once

#include <string>

// Every byte of the file called name (cli/open_file.h), "-" meaning standard input.
struct WholeFile {
    std::string bytes;
    std::string error;  // empty on success, otherwise the reason the reading failed
};

WholeFile ReadWholeFile(const std::string& name);
