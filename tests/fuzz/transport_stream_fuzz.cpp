// Feeds anything to the transport stream reader, to the checks of single sections and to the
// cue decoder: none of it may crash, hang or read outside its buffers. The first byte chooses what
// is fuzzed and how the stream is split into chunks.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/base64.h"
#include "formats/scte35_cue.h"
#include "formats/section_examination.h"
#include "formats/ts_reader.h"

namespace {

void ReadStream(std::span<const std::uint8_t> bytes, std::uint8_t choice) {
    TsReaderSettings settings;
    if ((choice & 0x04) != 0) {
        settings.layout = kPacketLayouts[(choice >> 3) % 3];
    }
    if ((choice & 0x20) != 0) {
        settings.tablePids = {0x0100, 0x1FFF};
        // Limits of a tick, so that every check of time fails and is reported.
        settings.limits = {1, 1, 1};
    }
    // Chunks from 1 byte up, so that packets and searches straddle them everywhere.
    const std::size_t chunk = std::size_t{1} << ((choice >> 6) * 4);
    TransportStreamReader reader(settings);
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        if (!reader.Feed(bytes.subspan(at, std::min(chunk, bytes.size() - at)))) {
            break;
        }
    }
    reader.Finish();
    (void)reader.Report();
}

// As --section reads a section: examined, and decoded as a cue whatever its table id, since the
// decoder reads only the bytes it is given.
void CheckSection(std::span<const std::uint8_t> section) {
    (void)ExamineSection(section);
    (void)DecodeSpliceInfo(section);
}

void CheckSectionText(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto decoded = DecodeBase64(text);
    if (const auto* section = std::get_if<std::vector<std::uint8_t>>(&decoded)) {
        CheckSection(*section);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    switch (choice & 0x03) {
        case 0:
        case 1:
            ReadStream(bytes, choice);
            break;
        case 2:
            CheckSection(bytes);
            break;
        default:
            CheckSectionText(bytes);
            break;
    }
    return 0;
}
