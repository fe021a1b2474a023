#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "runtime/console_text.h"
#include "runtime/file_windows.h"
#include "runtime/guarded_windows.h"

namespace {

struct sigaction previousAction;
std::uintptr_t pageSize = 0;  // set before the handler is installed

// A page of a shared file mapping past the file's end raises SIGBUS. Inside a guarded window the
// rest of the window is mapped over with zeros, so the access that faulted and the ones after it
// read zeros; the window's owner sees it lost and reports it. Any other SIGBUS is a real fault:
// the previous action comes back and the access, made again, meets it.
void OnBusError(int, siginfo_t* info, void*) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    const int interruptedErrno = errno;
    if (GuardedWindow* window = GuardedWindowAt(address)) {
        const std::uintptr_t page = address & ~(pageSize - 1);
        void* zeros = mmap(reinterpret_cast<void*>(page), window->end.load() - page, PROT_READ,
                           MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            window->lost.store(true);
            errno = interruptedErrno;
            return;
        }
    }
    sigaction(SIGBUS, &previousAction, nullptr);
}

void InstallBusErrorHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &previousAction);
    });
}

}  // namespace

std::optional<std::uint64_t> RegularFileLength(std::FILE* stream) {
    struct stat status {};
    if (fstat(fileno(stream), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}

void ReadFileAhead(std::FILE* stream, std::uint64_t offset, std::uint64_t length) {
    posix_fadvise(fileno(stream), static_cast<off_t>(offset), static_cast<off_t>(length),
                  POSIX_FADV_WILLNEED);
}

std::string VisitFileWindow(std::FILE* stream, std::uint64_t offset, std::size_t length,
                            const std::function<void(std::span<const std::uint8_t>)>& visit) {
    if (length == 0) {
        visit({});
        return {};
    }
    // A mapping starts on a page; the bytes before offset in that page are mapped but not shown.
    const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const std::uint64_t start = offset & ~(pageSize - 1);
    const std::size_t lead = static_cast<std::size_t>(offset - start);
    const std::size_t size = lead + length;
    // MAP_POPULATE reads the whole window in, and maps it, before the first byte is touched: no
    // page fault per page.
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_SHARED | MAP_POPULATE, fileno(stream),
                        static_cast<off_t>(start));
    if (mapped == MAP_FAILED) {
        return LastStreamFailure();
    }
    const auto* bytes = static_cast<const std::uint8_t*>(mapped);
    bool lost = false;
    {
        InstallBusErrorHandler();
        const auto begin = reinterpret_cast<std::uintptr_t>(mapped);
        const WindowGuard guard(begin, begin + (size + pageSize - 1) / pageSize * pageSize);
        visit({bytes + lead, length});
        lost = guard.Lost();
    }
    munmap(mapped, size);
    return lost ? kChangedWhileRead : "";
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
