#pragma once

#include <cstdint>

// Returns a block of at least size bytes with undefined content, at an address that is a multiple
// of kCopyAlignment (runtime/copy_buffer.h). When memory is exhausted it does not return: it
// reports the runtime failure "分配 <size> 字节内存失败!".
void* AllocateBlock(std::int32_t size);

// Releases a block from AllocateBlock; a null address is ignored.
void FreeBlock(void* block);

// Reports the runtime failure "分配 <size> 字节内存失败!" for a block that cannot be had.
[[noreturn]] void ReportAllocationFailure(std::int64_t size);
