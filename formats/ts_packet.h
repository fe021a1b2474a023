#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

// One 188-byte transport stream packet, as its header and adaptation field describe it.

inline constexpr std::size_t kTsPacketSize = 188;
inline constexpr std::uint8_t kSyncByte = 0x47;
inline constexpr std::uint16_t kNullPid = 0x1FFF;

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
    return static_cast<std::uint16_t>(((packet[1] & 0x1F) << 8) | packet[2]);
}

// Reads the kTsPacketSize bytes at packet, which start with the sync byte.
TsPacket ParseTsPacket(const std::uint8_t* packet);
