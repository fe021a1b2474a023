#pragma once

#include <cstdint>
#include <optional>

#include "cli/checksummer.h"
#include "cli/memory_image.h"

// The addresses a checksum covers, [start, end).
struct ImageSpan {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

// The range given, or else the image from its lowest written address to one past its highest.
ImageSpan SelectSpan(const MemoryImage& image, std::optional<ImageSpan> range);

// What a span held that the file did not write.
struct FillReport {
    std::uint64_t gaps = 0;    // runs of unwritten addresses
    std::uint64_t filled = 0;  // bytes in them
};

// Feeds the span to checksummer, in address order: the written bytes as they are, every other
// address as fill. Data outside the span is left out.
FillReport ChecksumSpan(const MemoryImage& image, ImageSpan span, std::uint8_t fill,
                        Checksummer& checksummer);
