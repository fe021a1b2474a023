#include "formats/memory_image.h"

#include <algorithm>
#include <iterator>

namespace {

struct Piece {
    std::uint64_t address;
    std::span<const std::uint8_t> bytes;
};

}  // namespace

std::optional<std::uint64_t> MemoryImage::Write(std::uint64_t address,
                                                std::span<const std::uint8_t> bytes) {
    const std::uint64_t end = address + bytes.size();
    // The segments that overlap [address, end): compare what they hold, and keep the pieces
    // that none of them covers.
    auto it = segments_.upper_bound(address);
    if (it != segments_.begin()) {
        --it;
    }
    std::vector<Piece> uncovered;
    std::uint64_t cursor = address;
    for (; it != segments_.end() && it->first < end; ++it) {
        const std::uint64_t segmentEnd = it->first + it->second.size();
        if (segmentEnd <= cursor) {
            continue;
        }
        if (it->first > cursor) {
            uncovered.push_back({cursor, bytes.subspan(cursor - address, it->first - cursor)});
        }
        const std::uint64_t overlapStart = std::max(cursor, it->first);
        const std::uint64_t overlapEnd = std::min(end, segmentEnd);
        for (std::uint64_t a = overlapStart; a < overlapEnd; ++a) {
            if (it->second[a - it->first] != bytes[a - address]) {
                return a;
            }
        }
        cursor = overlapEnd;
    }
    if (cursor < end) {
        uncovered.push_back({cursor, bytes.subspan(cursor - address)});
    }
    // Records usually follow each other: a piece that continues a segment extends it.
    for (const Piece& piece : uncovered) {
        auto next = segments_.lower_bound(piece.address);
        if (next != segments_.begin()) {
            auto before = std::prev(next);
            if (before->first + before->second.size() == piece.address) {
                before->second.insert(before->second.end(), piece.bytes.begin(), piece.bytes.end());
                continue;
            }
        }
        segments_.emplace(piece.address,
                          std::vector<std::uint8_t>(piece.bytes.begin(), piece.bytes.end()));
    }
    return std::nullopt;
}

std::uint64_t MemoryImage::Lowest() const {
    return segments_.begin()->first;
}

std::uint64_t MemoryImage::End() const {
    if (segments_.empty()) {
        return 0;
    }
    const auto& last = *segments_.rbegin();
    return last.first + last.second.size();
}

bool MemoryImage::Written(std::uint64_t address) const {
    auto it = segments_.upper_bound(address);
    if (it == segments_.begin()) {
        return false;
    }
    --it;
    return address < it->first + it->second.size();
}
