#include "cli/read_whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/binary_stdin.h"
#include "cli/open_file.h"

namespace {

WholeFile ReadAll(std::FILE* stream) {
    WholeFile file;
    char chunk[64 * 1024];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, stream)) != 0) {
        file.bytes.append(chunk, got);
    }
    if (std::ferror(stream)) {
        file.error = std::strerror(errno);
    }
    return file;
}

}  // namespace

WholeFile ReadWholeFile(const std::string& name) {
    if (name == "-") {
        SetStdinBinary();
        return ReadAll(stdin);
    }
    std::FILE* stream = OpenForReading(name);
    if (stream == nullptr) {
        return {{}, std::strerror(errno)};
    }
    WholeFile file = ReadAll(stream);
    std::fclose(stream);
    return file;
}
