#include <windows.h>

#include <algorithm>
#include <map>

#include "runtime/files.h"
#include "runtime/win32/files_win32.h"
#include "runtime/win32/long_path.h"
#include "runtime/win32/system_error_text.h"
#include "runtime/win32/unique_handle.h"

namespace {

std::map<FileNumber, UniqueHandle> openFiles;
std::uint32_t openingCount = 0;

// A bijection of the 32-bit values (an integer hash with an inverse): distinct for 2^32 openings
// and spread over the whole range, so a number never looks like a small counter.
std::uint32_t Scramble(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

FileNumber NewFileNumber() {
    FileNumber number = 0;
    while (number == 0 || openFiles.contains(number)) {
        number = Scramble(++openingCount);
    }
    return number;
}

HANDLE HandleOf(FileNumber file) {
    const auto found = openFiles.find(file);
    return found == openFiles.end() ? INVALID_HANDLE_VALUE : found->second.get();
}

}  // namespace

FileOpening OpenFileForReading(std::string_view path) {
    UniqueHandle handle(CreateFileW(FileSystemPath(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle.get() == INVALID_HANDLE_VALUE) {
        return {0, SystemErrorText(GetLastError())};
    }
    const FileNumber number = NewFileNumber();
    openFiles.emplace(number, std::move(handle));
    return {number, {}};
}

bool IsFolder(std::string_view path) {
    const DWORD attributes = GetFileAttributesW(FileSystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::int64_t FileLength(FileNumber file) {
    LARGE_INTEGER size;
    const HANDLE handle = HandleOf(file);
    if (handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle, &size)) {
        return -1;
    }
    return size.QuadPart;
}

void MoveToFileStart(FileNumber file) {
    const HANDLE handle = HandleOf(file);
    if (handle != INVALID_HANDLE_VALUE) {
        SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN);
    }
}

FileReading ReadFileBytes(FileNumber file, std::span<std::uint8_t> destination) {
    return ReadFromHandle(HandleOf(file), destination);
}

FileReading ReadFromHandle(HANDLE handle, std::span<std::uint8_t> destination) {
    FileReading reading;
    if (handle == INVALID_HANDLE_VALUE) {
        return reading;
    }
    // One ReadFile takes at most a DWORD of bytes and may deliver fewer than asked before the
    // end of the file, so keep going until the destination is full or nothing more comes.
    while (reading.count < destination.size()) {
        const std::size_t wanted =
            std::min<std::size_t>(destination.size() - reading.count, std::size_t{1} << 30);
        DWORD got = 0;
        if (!ReadFile(handle, destination.data() + reading.count, static_cast<DWORD>(wanted), &got,
                      nullptr)) {
            reading.failureReason = SystemErrorText(GetLastError());
            break;
        }
        if (got == 0) {
            break;
        }
        reading.count += got;
    }
    return reading;
}

void CloseFile(FileNumber file) {
    openFiles.erase(file);
}

void CloseAllFiles() {
    openFiles.clear();
}

UniqueHandle TakeOutOpenFile(FileNumber file) {
    UniqueHandle handle(INVALID_HANDLE_VALUE);
    if (const auto found = openFiles.find(file); found != openFiles.end()) {
        handle = std::move(found->second);
        openFiles.erase(found);
    }
    return handle;
}

void PutBackOpenFile(FileNumber file, UniqueHandle handle) {
    if (handle.get() != INVALID_HANDLE_VALUE) {
        openFiles.emplace(file, std::move(handle));
    }
}
