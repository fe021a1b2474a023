#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <utility>

// Memory that the system copies file data into. It starts on a page: the kernel's copy into a
// destination that is not cache-line aligned runs several times slower on some processors
// (256 KiB reads of a cached file: 0.11 s a GiB into a buffer at offset 0 or 64 of a page, 0.44 s
// at offset 16, where the C library's allocator puts a large block).
inline constexpr std::size_t kCopyAlignment = 4096;

// size bytes of undefined content at an address that is a multiple of kCopyAlignment. Throws
// std::bad_alloc when they cannot be had.
class CopyBuffer {
  public:
    explicit CopyBuffer(std::size_t size)
        : bytes_(
              static_cast<std::uint8_t*>(::operator new (size, std::align_val_t{kCopyAlignment}))),
          size_(size) {}
    CopyBuffer(CopyBuffer&& other) noexcept
        : bytes_(std::exchange(other.bytes_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    CopyBuffer& operator=(CopyBuffer&& other) noexcept {
        std::swap(bytes_, other.bytes_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~CopyBuffer() { ::operator delete (bytes_, std::align_val_t{kCopyAlignment}); }

    std::span<std::uint8_t> Bytes() const { return {bytes_, size_}; }

  private:
    std::uint8_t* bytes_;
    std::size_t size_;
};
