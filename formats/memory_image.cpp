#include "formats/memory_image.h"

#include <algorithm>
#include <iterator>

namespace {

// A segment that grows at its start is copied each time: only one this small is grown so.
constexpr std::size_t kSmallSegment = 4096;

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
    for (const Piece& piece : uncovered) {
        Place(piece.address, piece.bytes);
    }
    return std::nullopt;
}

void MemoryImage::Replace(std::uint64_t address, std::span<const std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (const auto holder = Holder(address + i); holder != segments_.end()) {
            segments_.at(holder->first)[address + i - holder->first] = bytes[i];
        }
    }
}

void MemoryImage::Read(std::uint64_t address, std::span<std::uint8_t> out) const {
    const std::uint64_t end = address + out.size();
    auto it = segments_.upper_bound(address);
    if (it != segments_.begin()) {
        --it;
    }
    for (; it != segments_.end() && it->first < end; ++it) {
        const std::uint64_t first = std::max(it->first, address);
        const std::uint64_t last = std::min<std::uint64_t>(it->first + it->second.size(), end);
        if (first < last) {
            std::copy_n(it->second.begin() + static_cast<std::ptrdiff_t>(first - it->first),
                        last - first, out.begin() + static_cast<std::ptrdiff_t>(first - address));
        }
    }
}

void MemoryImage::Place(std::uint64_t address, std::span<const std::uint8_t> bytes) {
    // Records usually follow each other: a piece that continues a segment extends it.
    auto next = segments_.lower_bound(address);
    if (next != segments_.begin()) {
        auto before = std::prev(next);
        if (before->first + before->second.size() == address) {
            before->second.insert(before->second.end(), bytes.begin(), bytes.end());
            return;
        }
    }
    // Records in descending order: a piece right before a small segment becomes its start, so
    // that memory stays in proportion to the data; a large one is not moved for it.
    if (next != segments_.end() && address + bytes.size() == next->first &&
        next->second.size() < kSmallSegment) {
        auto node = segments_.extract(next);
        node.key() = address;
        node.mapped().insert(node.mapped().begin(), bytes.begin(), bytes.end());
        segments_.insert(std::move(node));
        return;
    }
    segments_.emplace(address, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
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
    return Holder(address) != segments_.end();
}

MemoryImage::Segment MemoryImage::Holder(std::uint64_t address) const {
    auto it = segments_.upper_bound(address);
    if (it == segments_.begin()) {
        return segments_.end();
    }
    --it;
    return address < it->first + it->second.size() ? it : segments_.end();
}
