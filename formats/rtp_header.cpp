#include "formats/rtp_header.h"

#include <cstddef>

namespace {

constexpr std::size_t kFixedHeader = 12;

std::uint32_t Load32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

}  // namespace

std::optional<RtpHeader> ParseRtpHeader(std::span<const std::uint8_t> datagram) {
    if (datagram.size() < kFixedHeader || datagram[0] >> 6 != 2) {
        return std::nullopt;
    }
    const bool padding = (datagram[0] & 0x20) != 0;
    const bool extension = (datagram[0] & 0x10) != 0;
    const std::size_t csrcCount = datagram[0] & 0x0F;
    RtpHeader header;
    header.payloadType = datagram[1] & 0x7F;
    header.sequence = static_cast<std::uint16_t>(datagram[2] << 8 | datagram[3]);
    header.timestamp = Load32(&datagram[4]);
    header.ssrc = Load32(&datagram[8]);
    std::size_t start = kFixedHeader + 4 * csrcCount;
    if (extension) {
        // 16 bits of profile, then the extension's length in 32-bit words after these 4 bytes.
        if (datagram.size() < start + 4) {
            return std::nullopt;
        }
        start += 4 + 4 * static_cast<std::size_t>(datagram[start + 2] << 8 | datagram[start + 3]);
    }
    std::size_t end = datagram.size();
    if (padding) {
        // The last byte counts the padding, itself included.
        const std::size_t padded = datagram.back();
        if (padded == 0 || padded > end) {
            return std::nullopt;
        }
        end -= padded;
    }
    if (start > end) {
        return std::nullopt;
    }
    header.payload = datagram.subspan(start, end - start);
    return header;
}
