#include "tests/core/guarded_region.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
std::size_t PageSize() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
}

std::uint8_t* MapReadWrite(std::size_t size) {
    return static_cast<std::uint8_t*>(
        VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
}

bool MakeInaccessible(std::uint8_t* page, std::size_t size) {
    DWORD old = 0;
    return VirtualProtect(page, size, PAGE_NOACCESS, &old) != 0;
}

void Unmap(std::uint8_t* mapping, std::size_t) {
    VirtualFree(mapping, 0, MEM_RELEASE);
}
#else
std::size_t PageSize() {
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::uint8_t* MapReadWrite(std::size_t size) {
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return mapping == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(mapping);
}

bool MakeInaccessible(std::uint8_t* page, std::size_t size) {
    return mprotect(page, size, PROT_NONE) == 0;
}

void Unmap(std::uint8_t* mapping, std::size_t size) {
    munmap(mapping, size);
}
#endif

}  // namespace

GuardedRegion::GuardedRegion(std::size_t pages) {
    const std::size_t page = PageSize();
    size_ = pages * page;
    mappingSize_ = size_ + 2 * page;
    mapping_ = MapReadWrite(mappingSize_);
    if (mapping_ == nullptr) {
        throw std::runtime_error("cannot map the guarded region");
    }
    usable_ = mapping_ + page;
    if (!MakeInaccessible(mapping_, page) || !MakeInaccessible(usable_ + size_, page)) {
        Unmap(mapping_, mappingSize_);
        throw std::runtime_error("cannot protect the guard pages");
    }
}

GuardedRegion::~GuardedRegion() {
    Unmap(mapping_, mappingSize_);
}
