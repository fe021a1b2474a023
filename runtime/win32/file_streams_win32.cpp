#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "runtime/console_text.h"
#include "runtime/file_streams.h"
#include "runtime/win32/long_path.h"
#include "runtime/win32/system_error_text.h"

NewFile CreateNewFile(const std::string& name) {
    const HANDLE file = CreateFileW(FileSystemPath(name).c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {-1, SystemErrorText(error),
                error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS};
    }
    return {reinterpret_cast<std::intptr_t>(file), {}, false};
}

std::string WriteBytesAt(const NewFile& file, std::uint64_t offset,
                         std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        const auto part = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD done = 0;
        if (!WriteFile(reinterpret_cast<HANDLE>(file.handle), bytes.data(), part, &done, &at)) {
            return SystemErrorText(GetLastError());
        }
        bytes = bytes.subspan(done);
        offset += done;
    }
    return {};
}

std::string WriteStandardOutput(std::span<const std::uint8_t> bytes) {
    if (std::fflush(stdout) != 0) {
        return LastStreamFailure();
    }
    const auto output = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stdout)));
    while (!bytes.empty()) {
        const auto part = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD done = 0;
        if (!WriteFile(output, bytes.data(), part, &done, nullptr)) {
            return SystemErrorText(GetLastError());
        }
        bytes = bytes.subspan(done);
    }
    return {};
}

std::string CloseNewFile(NewFile& file) {
    const auto handle = reinterpret_cast<HANDLE>(std::exchange(file.handle, -1));
    return CloseHandle(handle) ? "" : SystemErrorText(GetLastError());
}

std::string RenameReplacing(const std::string& from, const std::string& to) {
    // The attributes a user sets; read-only would keep the old file from being replaced anyway.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD old = GetFileAttributesW(FileSystemPath(to).c_str());
    if (old != INVALID_FILE_ATTRIBUTES &&
        (old & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
        !SetFileAttributesW(FileSystemPath(from).c_str(),
                            (old & kKept) != 0 ? old & kKept : FILE_ATTRIBUTE_NORMAL)) {
        return SystemErrorText(GetLastError());
    }
    if (!MoveFileExW(FileSystemPath(from).c_str(), FileSystemPath(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return SystemErrorText(GetLastError());
    }
    return {};
}
