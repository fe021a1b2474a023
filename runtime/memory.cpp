#include "runtime/memory.h"

#include <new>
#include <string>

#include "runtime/copy_buffer.h"
#include "runtime/runtime_error.h"

// Blocks start on a page, as the file chunks that the system copies into need (copy_buffer.h).
void* AllocateBlock(std::int32_t size) {
    // Every block has at least one byte, so that a block of size 0 is an address too.
    void* block = size >= 0 ? ::operator new (size > 0 ? static_cast<std::size_t>(size) : 1,
                                              std::align_val_t{kCopyAlignment}, std::nothrow)
                            : nullptr;
    if (block == nullptr) {
        ReportAllocationFailure(size);
    }
    return block;
}

void FreeBlock(void* block) {
    ::operator delete (block, std::align_val_t{kCopyAlignment});
}

void ReportAllocationFailure(std::int64_t size) {
    ReportRuntimeFailure("分配 " + std::to_string(size) + " 字节内存失败!");
}
