#include "cli/replace_file.h"

#include <fcntl.h>
#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <sys/stat.h>
#else
#include <unistd.h>
#endif

#include "runtime/console_text.h"

namespace {

std::filesystem::path PathOf(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}

// A new file that nobody else has: created only if no file of that name exists.
std::FILE* CreateNew(const std::filesystem::path& path) {
#ifdef _WIN32
    const int fd =
        _wopen(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
    const int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0666);
#endif
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* stream = fdopen(fd, "wb");
    if (stream == nullptr) {
        close(fd);
    }
    return stream;
}

}  // namespace

std::string WriteFileWhole(const std::string& name,
                           const std::function<std::string(std::FILE*)>& write) {
    const std::filesystem::path target = PathOf(name);
    std::filesystem::path temporary;
    std::FILE* stream = nullptr;
    for (int attempt = 0; stream == nullptr; ++attempt) {
        temporary = PathOf(name + ".tmp" + std::to_string(attempt));
        stream = CreateNew(temporary);
        if (stream == nullptr && (errno != EEXIST || attempt == 99)) {
            return LastStreamFailure();
        }
    }
    std::string problem = write(stream);
    if (std::fclose(stream) != 0 && problem.empty()) {
        problem = LastStreamFailure();
    }
    std::error_code error;
    if (problem.empty()) {
        std::filesystem::rename(temporary, target, error);
        problem = error ? error.message() : "";
    }
    if (!problem.empty()) {
        std::filesystem::remove(temporary, error);
    }
    return problem;
}

bool SameFile(const std::string& first, const std::string& second) {
    std::error_code error;
    return std::filesystem::equivalent(PathOf(first), PathOf(second), error);
}
