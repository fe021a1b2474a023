#include "formats/ts_packet_headers.h"

#include "formats/ts_packet.h"

void PacketHeaders::Find(std::span<const std::uint8_t> bytes,
                         std::span<const PacketLayout> layouts) {
    headers_.clear();
    const SyncSearch search = FindSteadySync(bytes, layouts, false);
    if (!search.found) {
        return;
    }
    layout_ = search.found->layout;
    first_ = reinterpret_cast<std::uintptr_t>(bytes.data()) + search.found->packetStart +
             layout_.syncOffset;
    headers_.reserve((bytes.size() - search.found->packetStart) / layout_.size * kTsHeaderSize);
    for (std::size_t start = search.found->packetStart; bytes.size() - start >= layout_.size;
         start += layout_.size) {
        const std::uint8_t* header = bytes.data() + start + layout_.syncOffset;
        if (*header != kSyncByte) {
            return;
        }
        headers_.insert(headers_.end(), header, header + kTsHeaderSize);
    }
}

std::span<const std::uint8_t> PacketHeaders::From(const std::uint8_t* sync,
                                                  PacketLayout layout) const {
    const auto at = reinterpret_cast<std::uintptr_t>(sync);
    if (headers_.empty() || layout.size != layout_.size ||
        layout.syncOffset != layout_.syncOffset || at < first_ ||
        (at - first_) % layout.size != 0) {
        return {};
    }
    const std::size_t packet = (at - first_) / layout.size;
    if (packet * kTsHeaderSize >= headers_.size()) {
        return {};
    }
    return std::span(headers_).subspan(packet * kTsHeaderSize);
}
