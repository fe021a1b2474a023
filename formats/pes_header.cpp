#include "formats/pes_header.h"

namespace {

// The stream_ids whose PES packets carry no optional header: program_stream_map, padding,
// private_stream_2, ECM, EMM, program_stream_directory, DSM-CC and H.222.1 type E.
bool HasOptionalHeader(std::uint8_t streamId) {
    switch (streamId) {
        case 0xBC:
        case 0xBE:
        case 0xBF:
        case 0xF0:
        case 0xF1:
        case 0xF2:
        case 0xF8:
        case 0xFF:
            return false;
        default:
            return true;
    }
}

}  // namespace

bool CarriesPts(std::span<const std::uint8_t> payload) {
    // packet_start_code_prefix, stream_id, PES_packet_length, two bytes of flags,
    // PES_header_data_length, then the PTS in 5 bytes.
    constexpr std::size_t kPtsEnd = 9 + 5;
    if (payload.size() < kPtsEnd || payload[0] != 0x00 || payload[1] != 0x00 ||
        payload[2] != 0x01 || !HasOptionalHeader(payload[3])) {
        return false;
    }
    return (payload[7] & 0x80) != 0;  // the high bit of PTS_DTS_flags
}
