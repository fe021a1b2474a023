#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "formats/psi_section.h"
#include "formats/ts_packet_headers.h"

// The CRCs of the sections that lie whole in one packet of some bytes of a stream, computed where
// the bytes were read (on another core). Whichever PIDs the reader of the stream turns out to read
// and whichever packets it takes, a section it puts together from exactly those bytes (the same
// place, the same length) has that CRC, so it need not compute it again.
class SectionFacts {
  public:
    SectionFacts();

    // The sections after the pointer_field of every packet of headers that starts a unit, up to
    // the first that is not whole in its packet. Keeps at most a few per packet, so that a
    // stream of tiny sections costs no more memory than one of a section a packet.
    void Find(std::span<const std::uint8_t> bytes, const PacketHeaders& headers);

    // The CRC found for the section whose bytes these are, or nullptr. The sections asked for
    // come in the order of their bytes.
    const SectionCrc* CrcOf(std::span<const std::uint8_t> section);

  private:
    struct Fact {
        const std::uint8_t* at;
        std::size_t size;
        std::uint16_t pid;
        SectionCrc crc;
    };

    void FindInPacket(const std::uint8_t* packet);
    SectionCrc CrcFor(std::span<const std::uint8_t> section, std::uint16_t pid);

    std::span<const std::uint8_t> bytes_;
    std::vector<Fact> facts_;
    std::size_t room_ = 0;
    std::size_t next_ = 0;               // the first fact not yet passed by CrcOf
    std::vector<std::uint32_t> lastOf_;  // by PID, its last fact in facts_ + 1, or 0
};
