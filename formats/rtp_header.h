#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The fixed header of an RTP packet (RFC 3550, version 2) and where its payload is, after the
// CSRC list and the header extension and before the padding.

inline constexpr std::uint8_t kRtpPayloadMp2t = 33;

struct RtpHeader {
    std::uint8_t payloadType = 0;
    std::uint16_t sequence = 0;
    std::uint32_t timestamp = 0;
    std::uint32_t ssrc = 0;
    std::span<const std::uint8_t> payload;
};

// nullopt for a datagram that is no version 2 RTP packet or whose lengths run past its end.
std::optional<RtpHeader> ParseRtpHeader(std::span<const std::uint8_t> datagram);
