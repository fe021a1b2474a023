#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

// Where the packets of a transport stream are: the packet sizes in use and the steady spacing of
// their sync bytes.

// A packet as it is stored: 188 bytes, after 4 bytes of a time code (192), or before 16 bytes
// of error correction (204).
struct PacketLayout {
    std::size_t size = 188;      // from one sync byte to the next
    std::size_t syncOffset = 0;  // where the sync byte is in the stored packet
};

inline constexpr PacketLayout kPacketLayouts[] = {{188, 0}, {192, 4}, {204, 0}};

// The layout of this stored packet size; nullopt for a size that is none of the three.
std::optional<PacketLayout> LayoutOfSize(std::size_t size);

// How many sync bytes in a row, one packet apart, make a steady spacing.
inline constexpr std::size_t kSyncRun = 5;

struct SteadySync {
    std::size_t packetStart = 0;  // where the first stored packet starts in the bytes searched
    PacketLayout layout;
};

struct SyncSearch {
    std::optional<SteadySync> found;
    // When nothing was found: how many leading bytes cannot start a steady spacing, whatever
    // bytes follow the ones searched. Short of the end, the last bytes that a stored packet may
    // hold before its sync byte are never ruled out.
    std::size_t ruledOut = 0;
};

// Finds the first position in bytes that starts kSyncRun sync bytes at the spacing of one of
// layouts (tried in their order at each position). When bytes are the whole rest of the stream
// (atEnd), a shorter run does, as long as it reaches the end: at least two sync bytes, or one
// that starts the only packet.
SyncSearch FindSteadySync(std::span<const std::uint8_t> bytes,
                          std::span<const PacketLayout> layouts, bool atEnd);
