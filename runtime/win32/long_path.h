#pragma once

#include <string>
#include <string_view>

// The UTF-16 name to hand the file functions for a path in UTF-8. A path of MAX_PATH units or
// more is made full and given in the extended-length form (\\?\C:\... or \\?\UNC\server\...),
// which Windows takes up to 32,767 units whatever the system's long-path setting; shorter
// paths are passed as they are.
std::wstring FileSystemPath(std::string_view path);
