#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/ts_sync.h"

// The headers of the packets in some bytes of a stream, found where the bytes were read (on
// another core), so that the reader of the stream goes through 4 bytes a packet instead of every
// packet's memory: most packets are judged by their header alone.

inline constexpr std::size_t kTsHeaderSize = 4;

class PacketHeaders {
  public:
    // Finds the packets of bytes: from the first steady sync of one of layouts on, the header of
    // every stored packet that lies whole in bytes, up to the first whose sync byte is missing.
    void Find(std::span<const std::uint8_t> bytes, std::span<const PacketLayout> layouts);

    // The headers found from the packet whose sync byte is at sync on, kTsHeaderSize bytes each,
    // one packet of layout apart in the bytes; empty when sync starts none of them.
    std::span<const std::uint8_t> From(const std::uint8_t* sync, PacketLayout layout) const;

    std::size_t Count() const { return headers_.size() / kTsHeaderSize; }

    // Calls visit with the sync byte of every packet found, in order.
    template <class Visit>
    void ForEachPacket(Visit visit) const {
        for (std::size_t packet = 0; packet < Count(); ++packet) {
            visit(reinterpret_cast<const std::uint8_t*>(first_ + packet * layout_.size));
        }
    }

  private:
    std::uintptr_t first_ = 0;  // the address of the first sync byte found
    PacketLayout layout_;
    std::vector<std::uint8_t> headers_;
};
