#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "formats/image_span.h"
#include "formats/memory_image.h"

// What covered the span of a checksum: the runs that the file wrote, each with the parts of the
// file that wrote it, and the gaps between them, which the fill byte takes.

// Which part of a file wrote addresses [start, end): lines first to last of a record file, or
// one segment of an ELF file.
struct ImageOrigin {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    const char* unit = "line";  // "line" or "segment"
    std::size_t first = 0;
    std::size_t last = 0;

    std::string Text() const;  // "line 4", "lines 4-40", "segment 2"
};

// Adds origin to origins, or extends the last one that it continues: the next line or unit,
// at the next address.
void NoteOrigin(std::vector<ImageOrigin>& origins, const ImageOrigin& origin);

// A run of the span: bytes the file wrote, with what wrote them, or a gap.
struct SpanPart {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool gap = false;
    std::string sources;  // of a written run: the texts of the origins that overlap it
};

// The span's parts in address order; written runs that touch are one part.
std::vector<SpanPart> SpanParts(const MemoryImage& image, ImageSpan span,
                                const std::vector<ImageOrigin>& origins);
