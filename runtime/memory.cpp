#include "runtime/memory.h"

#include <cstdlib>
#include <string>

#include "runtime/runtime_error.h"

void* AllocateBlock(std::int32_t size) {
    // malloc(0) may return null on success; every block has at least one byte.
    void* block = size >= 0 ? std::malloc(size > 0 ? static_cast<std::size_t>(size) : 1) : nullptr;
    if (block == nullptr) {
        ReportAllocationFailure(size);
    }
    return block;
}

void FreeBlock(void* block) {
    std::free(block);
}

void ReportAllocationFailure(std::int64_t size) {
    ReportRuntimeFailure("分配 " + std::to_string(size) + " 字节内存失败!");
}
