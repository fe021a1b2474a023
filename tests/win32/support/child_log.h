#pragma once

#include <string>
#include <vector>

// What a child program tells its test: lines appended to a log file, read back by the parent.
void AppendLogLine(const std::string& path, const std::string& line);
std::vector<std::string> ReadLogLines(const std::string& path);
