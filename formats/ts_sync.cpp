#include "formats/ts_sync.h"

#include <algorithm>

#include "formats/ts_packet.h"

namespace {

enum class Verdict { kSteady, kNotSteady, kUndecided };

// Whether the sync byte at position sync repeats at the layout's spacing.
Verdict JudgeSpacing(std::span<const std::uint8_t> bytes, std::size_t sync, PacketLayout layout,
                     bool atEnd) {
    if (sync < layout.syncOffset) {
        return Verdict::kNotSteady;
    }
    // The packets whose 188 bytes lie in bytes from this sync byte on.
    const std::size_t room = bytes.size() - sync;
    const std::size_t whole = room < kTsPacketSize ? 0 : (room - kTsPacketSize) / layout.size + 1;
    std::size_t needed = kSyncRun;
    if (whole < kSyncRun) {
        if (!atEnd) {
            return Verdict::kUndecided;
        }
        const bool onlyPacket =
            whole == 1 && sync == layout.syncOffset && bytes.size() <= layout.size;
        if (whole < 2 && !onlyPacket) {
            return Verdict::kNotSteady;
        }
        needed = whole;
    }
    for (std::size_t k = 0; k < needed; ++k) {
        if (bytes[sync + k * layout.size] != kSyncByte) {
            return Verdict::kNotSteady;
        }
    }
    return Verdict::kSteady;
}

std::size_t LongestLead(std::span<const PacketLayout> layouts) {
    std::size_t longest = 0;
    for (const PacketLayout& layout : layouts) {
        longest = std::max(longest, layout.syncOffset);
    }
    return longest;
}

}  // namespace

std::optional<PacketLayout> LayoutOfSize(std::size_t size) {
    for (const PacketLayout& layout : kPacketLayouts) {
        if (layout.size == size) {
            return layout;
        }
    }
    return std::nullopt;
}

SyncSearch FindSteadySync(std::span<const std::uint8_t> bytes,
                          std::span<const PacketLayout> layouts, bool atEnd) {
    for (std::size_t sync = 0; sync < bytes.size(); ++sync) {
        if (bytes[sync] != kSyncByte) {
            continue;
        }
        for (const PacketLayout& layout : layouts) {
            switch (JudgeSpacing(bytes, sync, layout, atEnd)) {
                case Verdict::kSteady:
                    return {SteadySync{sync - layout.syncOffset, layout}, 0};
                case Verdict::kUndecided:
                    // Later bytes may make this position steady: keep it for them, with the
                    // bytes a stored packet may hold before its sync byte.
                    return {std::nullopt, sync - std::min(sync, LongestLead(layouts))};
                case Verdict::kNotSteady:
                    break;
            }
        }
    }
    // The last bytes may still be the time code before a sync byte that has not come yet.
    const std::size_t open = atEnd ? 0 : std::min(bytes.size(), LongestLead(layouts));
    return {std::nullopt, bytes.size() - open};
}
