#include "app/file_kind_text.h"

#include <cstdio>
#include <vector>

#include "core/crc32.h"
#include "formats/address_text.h"

namespace {

// The PIDs a verdict names before it only counts the others.
constexpr std::size_t kNamedPids = 3;

std::string Counted(std::uint64_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

struct PidBad {
    std::uint16_t pid;
    std::uint64_t bad;
};

// The PIDs with bad CRCs, in order; the tables come by PID.
std::vector<PidBad> BadByPid(const StreamFacts& stream) {
    std::vector<PidBad> pids;
    for (const TableCounts& table : stream.tables) {
        if (table.crcBad == 0) {
            continue;
        }
        if (pids.empty() || pids.back().pid != table.pid) {
            pids.push_back({table.pid, 0});
        }
        pids.back().bad += table.crcBad;
    }
    return pids;
}

std::string BadText(const std::vector<PidBad>& pids) {
    std::uint64_t bad = 0;
    for (const PidBad& pid : pids) {
        bad += pid.bad;
    }
    if (bad == 0) {
        return "no bad CRC";
    }
    std::string text =
        Counted(bad, "bad CRC", "bad CRCs") + (pids.size() == 1 ? " on PID " : " on PIDs ");
    for (std::size_t place = 0; place < pids.size() && place < kNamedPids; ++place) {
        text += (place == 0 ? "" : ", ") + PidText(pids[place].pid);
    }
    if (pids.size() > kNamedPids) {
        text += " and " + std::to_string(pids.size() - kNamedPids) + " more";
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
    std::uint64_t sections = 0;
    for (const TableCounts& table : stream.tables) {
        sections += table.sections;
    }
    return std::to_string(stream.packetSize) + "-byte packets, " +
           Counted(sections, "section", "sections") + ", " + BadText(BadByPid(stream));
}

std::string KindProblemText(FileKindName kind, std::string_view problem) {
    return std::string(KindLabel(kind)) + ": " + std::string(problem);
}

std::string PidText(std::uint16_t pid) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", pid);
    return text;
}
