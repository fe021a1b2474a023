#pragma once

#include <string>
#include <vector>

// The arguments of the program's command line exactly as given, without the program's own name:
// switches and names alike, nothing resolved. Empty when there are none.
std::vector<std::string> CommandLineArguments();
