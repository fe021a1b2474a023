#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/psi_ids.h"

// One 188-byte transport stream packet, as its header and adaptation field describe it.

inline constexpr std::size_t kTsPacketSize = 188;
inline constexpr std::uint8_t kSyncByte = 0x47;

struct TsPacket {
    std::uint16_t pid = 0;
    bool unitStart = false;                 // payload_unit_start_indicator: a section starts in it
    bool transportError = false;            // transport_error_indicator: the packet is damaged
    bool scrambled = false;                 // transport_scrambling_control is not 00
    bool hasPayload = false;                // adaptation_field_control says a payload follows
    bool discontinuity = false;             // discontinuity_indicator in the adaptation field
    bool malformed = false;                 // an adaptation field longer than the packet
    std::uint8_t continuity = 0;            // continuity_counter
    std::span<const std::uint8_t> payload;  // after the adaptation field; empty when none
};

inline std::uint16_t TsPacketPid(const std::uint8_t* packet) {
    return LoadPid(packet + 1);
}

// Reads the kTsPacketSize bytes at packet, which start with the sync byte.
TsPacket ParseTsPacket(const std::uint8_t* packet);
