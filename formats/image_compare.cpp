#include "formats/image_compare.h"

#include <algorithm>
#include <set>

namespace {

Holding HoldingOf(bool written, std::uint8_t byte) {
    if (!written) {
        return Holding::kNothing;
    }
    return byte == 0x00 ? Holding::kZeros : byte == 0xFF ? Holding::kOnes : Holding::kData;
}

// The addresses in span where either image starts or stops holding bytes: between two of them
// each image either holds every address or none.
std::vector<std::uint64_t> Boundaries(const MemoryImage& first, const MemoryImage& second,
                                      ImageSpan span) {
    std::set<std::uint64_t> points{span.start, span.end};
    for (const MemoryImage* image : {&first, &second}) {
        for (const auto& [address, bytes] : image->Segments()) {
            for (const std::uint64_t point : {address, address + bytes.size()}) {
                if (point > span.start && point < span.end) {
                    points.insert(point);
                }
            }
        }
    }
    return {points.begin(), points.end()};
}

// A few bytes of 00 or FF among other bytes are data too: only a long run of them is the fill
// of a gap.
constexpr std::uint64_t kShortestFillRun = 16;

// The runs with short runs of 00 or FF counted as data, and runs that then hold alike joined.
std::vector<ImageDifference> Joined(const std::vector<ImageDifference>& runs) {
    const auto asData = [](Holding holding, std::uint64_t length) {
        return holding != Holding::kNothing && length < kShortestFillRun ? Holding::kData : holding;
    };
    std::vector<ImageDifference> joined;
    for (ImageDifference run : runs) {
        run.first = asData(run.first, run.end - run.start);
        run.second = asData(run.second, run.end - run.start);
        if (!joined.empty() && joined.back().end == run.start && joined.back().first == run.first &&
            joined.back().second == run.second) {
            joined.back().end = run.end;
        } else {
            joined.push_back(run);
        }
    }
    return joined;
}

}  // namespace

std::vector<ImageDifference> ImageDifferences(const MemoryImage& first, const MemoryImage& second,
                                              ImageSpan span, std::size_t limit, bool* more) {
    // Raw runs are gathered well past limit, so that joining them still leaves limit.
    const std::size_t gathered = limit * kShortestFillRun * 4;
    std::vector<ImageDifference> differences;
    bool cut = false;
    const auto note = [&](std::uint64_t address, Holding a, Holding b) {
        if (!differences.empty()) {
            ImageDifference& last = differences.back();
            if (last.end == address && last.first == a && last.second == b) {
                ++last.end;
                return true;
            }
        }
        if (differences.size() == gathered) {
            cut = true;
            return false;
        }
        differences.push_back({address, address + 1, a, b});
        return true;
    };
    const std::vector<std::uint64_t> points = Boundaries(first, second, span);
    std::vector<std::uint8_t> a, b;
    for (std::size_t i = 0; i + 1 < points.size() && !cut; ++i) {
        const std::uint64_t start = points[i];
        const bool inFirst = first.Written(start);
        const bool inSecond = second.Written(start);
        if (!inFirst && !inSecond) {
            continue;
        }
        a.assign(points[i + 1] - start, 0);
        b.assign(a.size(), 0);
        first.Read(start, a);
        second.Read(start, b);
        for (std::size_t at = 0; at < a.size(); ++at) {
            if (inFirst == inSecond && a[at] == b[at]) {
                continue;
            }
            if (!note(start + at, HoldingOf(inFirst, a[at]), HoldingOf(inSecond, b[at]))) {
                break;
            }
        }
    }
    std::vector<ImageDifference> joined = Joined(differences);
    *more = cut || joined.size() > limit;
    joined.resize(std::min(joined.size(), limit));
    return joined;
}
