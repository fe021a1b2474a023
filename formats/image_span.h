#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "formats/memory_image.h"

// The addresses a checksum covers, [start, end).
struct ImageSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

// The range given, or else the image from its lowest written address to one past its highest.
ImageSpan SelectSpan(const MemoryImage& image, std::optional<ImageSpan> range);

// Fill, however large the gap, is made in pieces of this size: for a checksum that needs the
// bytes themselves, and for the records or the binary that a checksum is stored into.
inline constexpr std::size_t kFillChunk = 64 * 1024;

// What a span held that the file did not write.
struct FillReport {
    std::uint64_t gaps = 0;    // runs of unwritten addresses
    std::uint64_t filled = 0;  // bytes in them
};

// Walks the span in address order: bytes(...) for each written run, gap(count) for each run of
// unwritten addresses. Data outside the span is left out.
FillReport WalkSpan(const MemoryImage& image, ImageSpan span,
                    const std::function<void(std::span<const std::uint8_t>)>& bytes,
                    const std::function<void(std::uint64_t count)>& gap);
