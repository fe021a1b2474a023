#pragma once

#include <cstdint>
#include <cstring>

#include "runtime/memory.h"
#include "runtime/runtime_error.h"

// A fixed-size array of the program with 1-based positions, held as one memory block: a header
// of two 32-bit words (the number of dimensions, 1, and the element count) followed directly by
// the elements. Every access checks its position against the count in the header, so an access
// outside the array is a runtime error instead of a stray read or write.
template <typename Element>
class GlobalArray {
  public:
    // Allocates the block, writes the header and sets every element to 0.
    void Allocate(std::int32_t count) {
        const auto header = Header{1, count};
        block_ = static_cast<std::byte*>(AllocateBlock(BlockSize(count)));
        std::memcpy(block_, &header, sizeof header);
        std::memset(block_ + sizeof header, 0, static_cast<std::size_t>(count) * sizeof(Element));
    }

    // Frees the block; the array is then empty, so any later access is out of range.
    void Release() {
        FreeBlock(block_);
        block_ = nullptr;
    }

    // The element at 1-based position. Raises code 4 below 1 and code 1 above the count.
    Element& operator[](std::int64_t position) const {
        if (position - 1 < 0) {
            RaiseRuntimeError(kErrorPositionBelowOne);
        }
        if (position - 1 >= Count()) {
            RaiseRuntimeError(kErrorPositionAboveCount);
        }
        return Elements()[position - 1];
    }

    std::int32_t Count() const {
        if (block_ == nullptr) {
            return 0;
        }
        Header header;
        std::memcpy(&header, block_, sizeof header);
        return header.count;
    }

    // The elements in order, for reading a run of them at once; Count() of them.
    Element* Elements() const { return reinterpret_cast<Element*>(block_ + sizeof(Header)); }

    // The block as the support library sees it: header and elements.
    const std::byte* Block() const { return block_; }

    static constexpr std::int32_t BlockSize(std::int32_t count) {
        return static_cast<std::int32_t>(sizeof(Header) + count * sizeof(Element));
    }

  private:
    struct Header {
        std::int32_t dimensions;
        std::int32_t count;
    };

    std::byte* block_ = nullptr;
};
