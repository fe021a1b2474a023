#include "tests/win32/support/child_log.h"

#include <fstream>

void AppendLogLine(const std::string& path, const std::string& line) {
    std::ofstream(path, std::ios::app) << line << '\n';
}

std::vector<std::string> ReadLogLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream log(path);
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    return lines;
}
