#include "formats/ts_packet.h"

TsPacket ParseTsPacket(const std::uint8_t* packet) {
    TsPacket parsed;
    parsed.pid = TsPacketPid(packet);
    parsed.transportError = (packet[1] & 0x80) != 0;
    parsed.unitStart = (packet[1] & 0x40) != 0;
    parsed.scrambled = (packet[3] & 0xC0) != 0;
    parsed.continuity = packet[3] & 0x0F;
    const unsigned control = (packet[3] >> 4) & 0x03;
    const bool hasAdaptation = (control & 0x02) != 0;
    parsed.hasPayload = (control & 0x01) != 0;

    std::size_t payloadStart = 4;
    if (hasAdaptation) {
        const std::size_t adaptationLength = packet[4];
        payloadStart = 5 + adaptationLength;
        if (payloadStart > kTsPacketSize) {
            parsed.malformed = true;
            return parsed;
        }
        parsed.discontinuity = adaptationLength > 0 && (packet[5] & 0x80) != 0;
    }
    if (parsed.hasPayload) {
        parsed.payload = {packet + payloadStart, kTsPacketSize - payloadStart};
    }
    return parsed;
}
