#include "formats/psi_program.h"

#include <algorithm>
#include <iterator>

#include "formats/psi_ids.h"

namespace {

struct TypeName {
    std::uint8_t type;
    StreamKind kind;
    std::string_view what;
};

constexpr TypeName kStreamTypes[] = {
    {0x01, StreamKind::kVideo, "MPEG-1 video"},
    {0x02, StreamKind::kVideo, "MPEG-2 video"},
    {0x03, StreamKind::kAudio, "MPEG-1 audio"},
    {0x04, StreamKind::kAudio, "MPEG-2 audio"},
    {0x05, StreamKind::kSections, "private sections"},
    {0x06, StreamKind::kPrivateData, "PES private data"},
    {0x0A, StreamKind::kSections, "DSM-CC"},
    {0x0B, StreamKind::kSections, "DSM-CC"},
    {0x0C, StreamKind::kSections, "DSM-CC"},
    {0x0D, StreamKind::kSections, "DSM-CC"},
    {0x0F, StreamKind::kAudio, "AAC audio"},
    {0x10, StreamKind::kVideo, "MPEG-4 video"},
    {0x11, StreamKind::kAudio, "AAC LATM audio"},
    {0x15, StreamKind::kOther, "metadata"},
    {0x1B, StreamKind::kVideo, "H.264 video"},
    {0x1C, StreamKind::kAudio, "MPEG-4 audio"},
    {0x24, StreamKind::kVideo, "HEVC video"},
    {0x81, StreamKind::kAudio, "AC-3 audio"},
    {0x86, StreamKind::kCues, "SCTE-35 cues"},
    {0x87, StreamKind::kAudio, "E-AC-3 audio"},
};

// What the descriptors of a PES private data stream say it is, by their tags.
constexpr TypeName kPrivateDataTags[] = {
    {0x45, StreamKind::kTeletext, "VBI data"}, {0x46, StreamKind::kTeletext, "VBI teletext"},
    {0x56, StreamKind::kTeletext, "teletext"}, {0x59, StreamKind::kSubtitles, "DVB subtitles"},
    {0x6A, StreamKind::kAudio, "AC-3 audio"},  {0x7A, StreamKind::kAudio, "E-AC-3 audio"},
    {0x7B, StreamKind::kAudio, "DTS audio"},   {0x7C, StreamKind::kAudio, "AAC audio"},
};

constexpr std::uint8_t kRegistrationTag = 0x05;
constexpr std::uint8_t kCaTag = 0x09;
constexpr std::uint8_t kCueFormat[] = {'C', 'U', 'E', 'I'};

// Calls each(tag, body) for every descriptor of a loop; false when one overruns it.
template <typename Each>
bool ForEachDescriptor(std::span<const std::uint8_t> loop, Each each) {
    std::size_t at = 0;
    while (at + 2 <= loop.size()) {
        const std::size_t length = loop[at + 1];
        if (at + 2 + length > loop.size()) {
            return false;
        }
        each(loop[at], loop.subspan(at + 2, length));
        at += 2 + length;
    }
    return at == loop.size();
}

void AddCaPids(std::span<const std::uint8_t> loop, std::vector<std::uint16_t>& pids) {
    ForEachDescriptor(loop, [&](std::uint8_t tag, std::span<const std::uint8_t> body) {
        if (tag == kCaTag && body.size() >= 4) {
            pids.push_back(LoadPid(&body[2]));
        }
    });
}

ElementaryStream Describe(std::uint8_t type, std::uint16_t pid,
                          std::span<const std::uint8_t> descriptors) {
    ElementaryStream stream{type, pid, StreamKind::kOther, "not known"};
    for (const TypeName& known : kStreamTypes) {
        if (known.type == type) {
            stream.kind = known.kind;
            stream.what = known.what;
        }
    }
    ForEachDescriptor(descriptors, [&](std::uint8_t tag, std::span<const std::uint8_t> body) {
        if (tag == kRegistrationTag && body.size() >= 4 &&
            std::equal(body.begin(), body.begin() + 4, std::begin(kCueFormat))) {
            stream.kind = StreamKind::kCues;
            stream.what = "SCTE-35 cues";
        }
        if (type != 0x06) {
            return;
        }
        for (const TypeName& known : kPrivateDataTags) {
            if (known.type == tag) {
                stream.kind = known.kind;
                stream.what = known.what;
            }
        }
    });
    return stream;
}

// The loops of a whole long-form section: the bytes between its 8-byte header and its CRC.
std::span<const std::uint8_t> Loops(std::span<const std::uint8_t> section) {
    if (section.size() < kLongHeaderSize + kSectionCrcSize) {
        return {};
    }
    return section.subspan(kLongHeaderSize, section.size() - kLongHeaderSize - kSectionCrcSize);
}

}  // namespace

std::vector<PatProgram> ReadPatPrograms(std::span<const std::uint8_t> section) {
    const std::span<const std::uint8_t> programs = Loops(section);
    std::vector<PatProgram> read;
    for (std::size_t at = 0; at + 4 <= programs.size(); at += 4) {
        read.push_back({LoadBigEndian16(&programs[at]), LoadPid(&programs[at + 2])});
    }
    return read;
}

std::optional<ProgramMap> ReadProgramMap(std::span<const std::uint8_t> section) {
    const std::span<const std::uint8_t> loops = Loops(section);
    if (section.empty() || section[0] != kPmtId || loops.size() < 4) {
        return std::nullopt;
    }
    ProgramMap map;
    map.program = LoadBigEndian16(&section[3]);
    map.pcrPid = LoadPid(&loops[0]);
    const std::size_t programInfo = LoadLength12(&loops[2]);
    if (4 + programInfo > loops.size()) {
        return std::nullopt;
    }
    AddCaPids(loops.subspan(4, programInfo), map.caPids);
    std::size_t at = 4 + programInfo;
    while (at + 5 <= loops.size()) {
        const std::size_t infoLength = LoadLength12(&loops[at + 3]);
        if (at + 5 + infoLength > loops.size()) {
            return std::nullopt;
        }
        const std::span<const std::uint8_t> descriptors = loops.subspan(at + 5, infoLength);
        map.streams.push_back(Describe(loops[at], LoadPid(&loops[at + 1]), descriptors));
        AddCaPids(descriptors, map.caPids);
        at += 5 + infoLength;
    }
    return map;
}

std::vector<std::uint16_t> CatPids(std::span<const std::uint8_t> section) {
    std::vector<std::uint16_t> pids;
    AddCaPids(Loops(section), pids);
    return pids;
}

bool KindCarriesPts(StreamKind kind) {
    return kind == StreamKind::kVideo || kind == StreamKind::kAudio;
}

bool KindMayPause(StreamKind kind) {
    return kind == StreamKind::kSubtitles || kind == StreamKind::kCues;
}
