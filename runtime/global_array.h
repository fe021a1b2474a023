#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

#include "runtime/memory.h"
#include "runtime/runtime_error.h"

// A fixed-size array of the program with 1-based positions, held as one memory block: a header
// of two 32-bit words (the number of dimensions, 1, and the element count) followed directly by
// the elements. Every access checks its position against the count in the header, so an access
// outside the array is a runtime error instead of a stray read or write. The array owns its
// block from Allocate to Release and cannot be copied, so no two arrays ever share a block.
template <typename Element>
class GlobalArray {
  public:
    GlobalArray() = default;
    GlobalArray(const GlobalArray&) = delete;
    GlobalArray& operator=(const GlobalArray&) = delete;

    // Allocates the block, writes the header and sets every element to 0. Refused as a failed
    // allocation of the block's size: a count below 0, a block too large for the library's 32-bit
    // block sizes, and a second Allocate before Release, which would lose the first block.
    void Allocate(std::int32_t count) {
        const std::int64_t size = BlockSize(count);
        if (block_ != nullptr || count < 0 || size > std::numeric_limits<std::int32_t>::max()) {
            ReportAllocationFailure(size);
        }
        const auto header = Header{1, count};
        block_ = static_cast<std::byte*>(AllocateBlock(static_cast<std::int32_t>(size)));
        std::memcpy(block_, &header, sizeof header);
        std::memset(block_ + sizeof header, 0, static_cast<std::size_t>(count) * sizeof(Element));
    }

    // Frees the block; the array is then empty, so any later access is out of range.
    void Release() {
        FreeBlock(block_);
        block_ = nullptr;
    }

    // The element at 1-based position. Raises code 4 below 1 and code 1 above the count.
    Element& operator[](std::int64_t position) { return Elements()[Place(position)]; }
    const Element& operator[](std::int64_t position) const { return Elements()[Place(position)]; }

    std::int32_t Count() const {
        if (block_ == nullptr) {
            return 0;
        }
        Header header;
        std::memcpy(&header, block_, sizeof header);
        return header.count;
    }

    // The elements in order, for reading or writing a run of them at once; Count() of them.
    Element* Elements() { return reinterpret_cast<Element*>(block_ + sizeof(Header)); }
    const Element* Elements() const {
        return reinterpret_cast<const Element*>(block_ + sizeof(Header));
    }

    // The block as the support library sees it: header and elements.
    const std::byte* Block() const { return block_; }

    // Computed in 64 bits, so that a count whose block does not fit is seen before it is made.
    static constexpr std::int64_t BlockSize(std::int32_t count) {
        return static_cast<std::int64_t>(sizeof(Header)) +
               std::int64_t{count} * static_cast<std::int64_t>(sizeof(Element));
    }

  private:
    struct Header {
        std::int32_t dimensions;
        std::int32_t count;
    };

    // The 0-based place of a 1-based position, after the bounds check.
    std::int64_t Place(std::int64_t position) const {
        if (position - 1 < 0) {
            RaiseRuntimeError(kErrorPositionBelowOne);
        }
        if (position - 1 >= Count()) {
            RaiseRuntimeError(kErrorPositionAboveCount);
        }
        return position - 1;
    }

    std::byte* block_ = nullptr;
};
