#pragma once

#include <cstdio>
#include <string>

// Opens the file called name to read its bytes; nullptr with errno set when it cannot. Names are
// UTF-8: on Windows the file is opened by its UTF-16 name, so that any name works whatever the
// code page. Elsewhere a name is bytes and passed on as it is.
std::FILE* OpenForReading(const std::string& name);
