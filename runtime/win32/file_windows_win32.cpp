#include <io.h>
#include <windows.h>

#include <algorithm>
#include <mutex>

#include "runtime/file_windows.h"
#include "runtime/guarded_windows.h"
#include "runtime/win32/system_error_text.h"

namespace {

HANDLE HandleOf(std::FILE* stream) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}

// A page of a view that the system cannot bring in (the file shrank, its network or medium went
// away) raises EXCEPTION_IN_PAGE_ERROR; Wine, meeting a Linux file cut short under the view,
// raises a read access violation. Inside a guarded view, where the program only reads, either
// means a lost page: the view is swapped for zeroed memory at the same address and the access is
// made again; the view's owner sees it lost and reports it. MinGW has no __try, and a vectored
// handler sees the exceptions of every thread before anything else does. Anything else goes on
// to the handlers after this one.
LONG CALLBACK OnException(EXCEPTION_POINTERS* pointers) {
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    const bool lostPage = record.ExceptionCode == EXCEPTION_IN_PAGE_ERROR ||
                          (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
                           record.NumberParameters >= 2 && record.ExceptionInformation[0] == 0);
    if (!lostPage || record.NumberParameters < 2) {
        return EXCEPTION_CONTINUE_SEARCH;
    }
    const std::uintptr_t address = record.ExceptionInformation[1];
    if (GuardedWindow* view = GuardedWindowAt(address)) {
        auto* base = reinterpret_cast<void*>(view->begin.load());
        const std::uintptr_t size = view->end.load() - view->begin.load();
        if (UnmapViewOfFile(base) &&
            VirtualAlloc(base, size, MEM_RESERVE | MEM_COMMIT, PAGE_READONLY) == base) {
            view->lost.store(true);
            return EXCEPTION_CONTINUE_EXECUTION;
        }
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

void InstallExceptionHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { AddVectoredExceptionHandler(1, OnException); });
}

std::uint64_t AllocationGranularity() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwAllocationGranularity;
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

// A view's pages come in by the system's read-ahead over the mapped file, not by a request.
void ReadFileAhead(std::FILE*, std::uint64_t, std::uint64_t) {}

std::string VisitFileWindow(std::FILE* stream, std::uint64_t offset, std::size_t length,
                            const std::function<void(std::span<const std::uint8_t>)>& visit) {
    if (length == 0) {
        visit({});
        return {};
    }
    // A view starts on the allocation granularity; the bytes before offset are mapped but not
    // shown.
    static const std::uint64_t granularity = AllocationGranularity();
    const std::uint64_t start = offset / granularity * granularity;
    const std::size_t lead = static_cast<std::size_t>(offset - start);
    const std::size_t size = lead + length;
    const HANDLE mapping =
        CreateFileMappingW(HandleOf(stream), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) {
        return SystemErrorText(GetLastError());
    }
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                               static_cast<DWORD>(start), size);
    const DWORD mapFailure = GetLastError();
    CloseHandle(mapping);
    if (view == nullptr) {
        return SystemErrorText(mapFailure);
    }
    const auto* bytes = static_cast<const std::uint8_t*>(view);
    bool lost = false;
    {
        InstallExceptionHandler();
        const auto begin = reinterpret_cast<std::uintptr_t>(view);
        const WindowGuard guard(begin, begin + size);
        visit({bytes + lead, length});
        lost = guard.Lost();
    }
    if (lost) {
        VirtualFree(view, 0, MEM_RELEASE);
        return kChangedWhileRead;
    }
    UnmapViewOfFile(view);
    return {};
}

std::string ReadFileRange(std::FILE* stream, std::uint64_t offset, std::uint64_t length,
                          std::span<std::uint8_t> chunk,
                          const std::function<void(std::span<const std::uint8_t>)>& visit) {
    while (length != 0) {
        const auto wanted = static_cast<DWORD>(std::min<std::uint64_t>(length, chunk.size()));
        // The offset travels with the call, so threads reading one handle never race on its
        // file pointer's use.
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
