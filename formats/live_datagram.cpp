#include "formats/live_datagram.h"

#include "formats/psi_ids.h"
#include "formats/ts_packet.h"

namespace {

std::optional<DatagramPackets> PacketsOf(std::span<const std::uint8_t> payload,
                                         const PacketLayout& layout) {
    const std::size_t count = payload.size() / layout.size;
    if (count == 0 || count > kMostPacketsPerDatagram || payload.size() % layout.size != 0) {
        return std::nullopt;
    }
    DatagramPackets found{count, 0, layout};
    for (std::size_t at = layout.syncOffset; at < payload.size(); at += layout.size) {
        if (payload[at] == kSyncByte && TsPacketPid(&payload[at]) == kNullPid) {
            ++found.nullPackets;
        }
    }
    return found;
}

}  // namespace

std::optional<DatagramPackets> PacketsOfDatagram(std::span<const std::uint8_t> payload,
                                                 const std::optional<PacketLayout>& layout) {
    if (layout) {
        return PacketsOf(payload, *layout);
    }
    for (const PacketLayout& each : kPacketLayouts) {
        if (std::optional<DatagramPackets> found = PacketsOf(payload, each)) {
            return found;
        }
    }
    return std::nullopt;
}
