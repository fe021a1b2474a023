#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Writes the file called name (UTF-8) with what write puts into the stream it is given: first
// into a new file beside it, which is renamed to name once complete, so that name is never
// seen half written. When write returns a reason, or anything else fails, the new file is
// removed and name is left as it was. Returns the reason, else an empty string.
std::string WriteFileWhole(const std::string& name,
                           const std::function<std::string(std::FILE*)>& write);

// Whether the two names lead to one existing file.
bool SameFile(const std::string& first, const std::string& second);
