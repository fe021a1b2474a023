#include "app/file_kind_text.h"

#include <cstdio>
#include <vector>

#include "app/stream_kind.h"
#include "core/crc32.h"
#include "formats/address_text.h"

namespace {

// The PIDs a verdict names before it only counts the others.
constexpr std::size_t kNamedPids = 3;

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The PIDs with bad CRCs, and how many.
std::string BadText(const std::vector<TableCounts>& pids) {
    std::vector<std::uint16_t> badPids;
    std::uint64_t bad = 0;
    for (const TableCounts& pid : pids) {
        if (pid.crcBad != 0) {
            badPids.push_back(pid.pid);
            bad += pid.crcBad;
        }
    }
    if (bad == 0) {
        return "no bad CRC";
    }
    std::string text =
        Counted(bad, "bad CRC", "bad CRCs") + (badPids.size() == 1 ? " on PID " : " on PIDs ");
    for (std::size_t place = 0; place < badPids.size() && place < kNamedPids; ++place) {
        text += (place == 0 ? "" : ", ") + PidText(badPids[place]);
    }
    if (badPids.size() > kNamedPids) {
        text += " and " + std::to_string(badPids.size() - kNamedPids) + " more";
    }
    return text;
}

}  // namespace

std::string_view KindLabel(FileKindName kind) {
    switch (kind) {
        case FileKindName::kPlain:
            break;
        case FileKindName::kIntelHex:
            return "Intel HEX";
        case FileKindName::kSrec:
            return "S-record";
        case FileKindName::kElf:
            return "ELF";
        case FileKindName::kTransportStream:
            return "transport stream";
    }
    return {};
}

std::string ImageText(FileKindName kind, const ImageFacts& image) {
    char fill[3];
    std::snprintf(fill, sizeof fill, "%02X", kImageFill);
    return std::string(KindLabel(kind)) + " image " + SpanText(image.span) + ", fill " + fill +
           ": CRC " + FormatChecksum(image.crc) + ", STM32 " + FormatChecksum(image.stm32);
}

std::string StreamText(const StreamFacts& stream) {
    const std::vector<TableCounts> pids = CountsByPid(stream);
    std::uint64_t sections = 0;
    for (const TableCounts& pid : pids) {
        sections += pid.sections;
    }
    return std::to_string(stream.packetSize) + "-byte packets, " +
           Counted(sections, "section", "sections") + ", " + BadText(pids);
}

std::string KindProblemText(FileKindName kind, std::string_view problem) {
    return std::string(KindLabel(kind)) + ": " + std::string(problem);
}

std::string PidText(std::uint16_t pid) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", pid);
    return text;
}
