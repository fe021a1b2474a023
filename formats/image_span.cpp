#include "formats/image_span.h"

#include <algorithm>

ImageSpan SelectSpan(const MemoryImage& image, std::optional<ImageSpan> range) {
    if (range) {
        return *range;
    }
    if (image.Empty()) {
        return {};
    }
    return {image.Lowest(), image.End()};
}

FillReport WalkSpan(const MemoryImage& image, ImageSpan span,
                    const std::function<void(std::span<const std::uint8_t>)>& bytes,
                    const std::function<void(std::uint64_t count)>& gap) {
    FillReport report;
    std::uint64_t cursor = span.start;
    const auto fillUpTo = [&](std::uint64_t address) {
        if (address > cursor) {
            gap(address - cursor);
            report.filled += address - cursor;
            ++report.gaps;
            cursor = address;
        }
    };
    const auto& segments = image.Segments();
    auto it = segments.upper_bound(span.start);
    if (it != segments.begin()) {
        --it;
    }
    for (; it != segments.end() && it->first < span.end; ++it) {
        const std::uint64_t first = std::max(it->first, span.start);
        const std::uint64_t last = std::min(it->first + it->second.size(), span.end);
        if (first >= last) {
            continue;
        }
        fillUpTo(first);
        bytes(std::span(it->second).subspan(first - it->first, last - first));
        cursor = last;
    }
    fillUpTo(span.end);
    return report;
}
