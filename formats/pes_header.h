#pragma once

#include <cstdint>
#include <span>

// The header of a PES packet, at the start of the payload of a packet that starts a unit on an
// elementary stream's PID.

// Whether the header at the start of payload carries a PTS. False when the payload is no PES
// header, is too short for the PTS its flags announce, or belongs to a stream_id without the
// optional header.
bool CarriesPts(std::span<const std::uint8_t> payload);
