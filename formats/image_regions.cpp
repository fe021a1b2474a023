#include "formats/image_regions.h"

#include <algorithm>

std::string ImageOrigin::Text() const {
    const std::string name = unit;
    if (first == last) {
        return name + " " + std::to_string(first);
    }
    return name + "s " + std::to_string(first) + "-" + std::to_string(last);
}

void NoteOrigin(std::vector<ImageOrigin>& origins, const ImageOrigin& origin) {
    if (!origins.empty()) {
        ImageOrigin& last = origins.back();
        if (last.end == origin.start && last.last + 1 >= origin.first && last.unit == origin.unit) {
            last.end = origin.end;
            last.last = origin.last;
            return;
        }
    }
    origins.push_back(origin);
}

namespace {

std::string SourcesOf(std::uint64_t start, std::uint64_t end,
                      const std::vector<ImageOrigin>& origins) {
    std::string sources;
    for (const ImageOrigin& origin : origins) {
        if (origin.start < end && start < origin.end) {
            sources += (sources.empty() ? "" : ", ") + origin.Text();
        }
    }
    return sources;
}

}  // namespace

std::vector<SpanPart> SpanParts(const MemoryImage& image, ImageSpan span,
                                const std::vector<ImageOrigin>& origins) {
    std::vector<SpanPart> parts;
    std::uint64_t cursor = span.start;
    WalkSpan(
        image, span,
        [&](std::span<const std::uint8_t> bytes) {
            if (!parts.empty() && !parts.back().gap && parts.back().end == cursor) {
                parts.back().end += bytes.size();
            } else {
                parts.push_back({cursor, cursor + bytes.size(), false, ""});
            }
            cursor += bytes.size();
        },
        [&](std::uint64_t count) {
            parts.push_back({cursor, cursor + count, true, ""});
            cursor += count;
        });
    for (SpanPart& part : parts) {
        if (!part.gap) {
            part.sources = SourcesOf(part.start, part.end, origins);
        }
    }
    return parts;
}
