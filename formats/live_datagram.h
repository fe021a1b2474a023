#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "formats/ts_sync.h"

// The transport stream packets that one datagram carries: 1 to 7 whole stored packets of one
// size (7 x 188 = 1,316 bytes fits an Ethernet frame).
inline constexpr std::size_t kMostPacketsPerDatagram = 7;

struct DatagramPackets {
    std::size_t packets = 0;
    std::size_t nullPackets = 0;  // those on PID 0x1FFF
    PacketLayout layout;          // of the stored packets
};

// nullopt when payload is not 1 to 7 whole packets of layout, or of any of the three layouts
// when none is given.
std::optional<DatagramPackets> PacketsOfDatagram(std::span<const std::uint8_t> payload,
                                                 const std::optional<PacketLayout>& layout);
