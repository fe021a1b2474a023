#include <io.h>
#include <windows.h>

#include <algorithm>

#include "runtime/file_ranges.h"
#include "runtime/win32/system_error_text.h"

namespace {

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

}  // namespace

std::optional<std::uint64_t> RegularFileLength(std::FILE* stream) {
    const HANDLE handle = HandleOf(stream);
    LARGE_INTEGER size;
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileSizeEx(handle, &size)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(size.QuadPart);
}

// Windows tells which pages of a file its cache holds only for pages mapped into a process.
bool FileCached(std::FILE*, std::uint64_t) {
    return false;
}

std::string ReadFileRange(std::FILE* stream, std::uint64_t offset, std::uint64_t length,
                          std::span<std::uint8_t> chunk,
                          const std::function<void(std::span<const std::uint8_t>)>& visit) {
    while (length != 0) {
        const auto wanted = static_cast<DWORD>(std::min<std::uint64_t>(length, chunk.size()));
        // The offset travels with each call, so threads that read one handle at once never
        // depend on its file pointer.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD got = 0;
        if (!ReadFile(HandleOf(stream), chunk.data(), wanted, &got, &at)) {
            const DWORD error = GetLastError();
            return error == ERROR_HANDLE_EOF ? kChangedWhileRead : SystemErrorText(error);
        }
        if (got == 0) {
            return kChangedWhileRead;
        }
        visit(chunk.first(got));
        offset += got;
        length -= got;
    }
    return {};
}
