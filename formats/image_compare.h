#pragma once

#include <cstdint>
#include <vector>

#include "formats/image_span.h"
#include "formats/memory_image.h"

// Where two images of one firmware differ, and what each holds there: the usual cause is a
// gap that one tool fills with 00 and the other leaves unwritten (erased flash, FF).

// What one image holds over a run of addresses.
enum class Holding { kNothing, kZeros, kOnes, kData };

// A run of addresses where the images differ, with one holding on each side.
struct ImageDifference {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    Holding first = Holding::kNothing;
    Holding second = Holding::kNothing;
};

// The runs of span where first and second differ, in address order, at most limit of them;
// *more is set when there are others.
std::vector<ImageDifference> ImageDifferences(const MemoryImage& first, const MemoryImage& second,
                                              ImageSpan span, std::size_t limit, bool* more);
