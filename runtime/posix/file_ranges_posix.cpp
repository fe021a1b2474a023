#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "runtime/console_text.h"
#include "runtime/file_ranges.h"

std::optional<std::uint64_t> RegularFileLength(std::FILE* stream) {
    struct stat status {};
    if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

bool FileCached(std::FILE* stream, std::uint64_t length) {
    // The file is mapped a slice at a time, never touched: mincore reads the cache's state of
    // each page without bringing any in.
    constexpr std::uint64_t kSlice = std::uint64_t{64} << 20;
    const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> resident(kSlice / pageSize);
    for (std::uint64_t offset = 0; offset < length; offset += kSlice) {
        const auto size = static_cast<std::size_t>(std::min(kSlice, length - offset));
        void* mapped =
            mmap(nullptr, size, PROT_READ, MAP_SHARED, fileno(stream), static_cast<off_t>(offset));
        if (mapped == MAP_FAILED) {
            return false;
        }
        const bool known = mincore(mapped, size, resident.data()) == 0;
        munmap(mapped, size);
        const auto pages = static_cast<std::ptrdiff_t>((size + pageSize - 1) / pageSize);
        if (!known || std::any_of(resident.begin(), resident.begin() + pages,
                                  [](unsigned char page) { return (page & 1) == 0; })) {
            return false;
        }
    }
    return true;
}

std::string ReadFileRange(std::FILE* stream, std::uint64_t offset, std::uint64_t length,
                          std::span<std::uint8_t> chunk,
                          const std::function<void(std::span<const std::uint8_t>)>& visit) {
    while (length != 0) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(length, chunk.size()));
        const ssize_t got = pread(fileno(stream), chunk.data(), wanted, static_cast<off_t>(offset));
        if (got < 0 && errno != EINTR) {
            return LastStreamFailure();
        }
        if (got == 0) {
            return kChangedWhileRead;
        }
        if (got > 0) {
            visit(chunk.first(static_cast<std::size_t>(got)));
            offset += static_cast<std::uint64_t>(got);
            length -= static_cast<std::uint64_t>(got);
        }
    }
    return {};
}
