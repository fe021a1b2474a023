#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// What a PMT says of its program, and the CAT of the stream's conditional access: the PIDs they
// name and what each elementary stream is.

// What an elementary stream carries, by its stream type and descriptors.
enum class StreamKind {
    kVideo,
    kAudio,
    kTeletext,     // EBU teletext or VBI data: pages, not pictures; no usable PTS
    kSubtitles,    // DVB subtitles: sent while there is something to show
    kCues,         // SCTE-35 splice_info_sections
    kSections,     // private sections and DSM-CC
    kPrivateData,  // PES private data without a descriptor that says more
    kOther,
};

struct ElementaryStream {
    std::uint8_t type = 0;
    std::uint16_t pid = 0;
    StreamKind kind = StreamKind::kOther;
    std::string_view what;  // "H.264 video", "AC-3 audio", "teletext", ...
};

struct ProgramMap {
    std::uint16_t program = 0;
    std::uint16_t pcrPid = 0;  // 0x1FFF: the program has no PCR
    std::vector<ElementaryStream> streams;
    std::vector<std::uint16_t> caPids;  // the ECM PIDs of its CA descriptors
};

struct PatProgram {
    std::uint16_t number = 0;  // 0: pid is the NIT's
    std::uint16_t pid = 0;
};

// The programs of a whole PAT section.
std::vector<PatProgram> ReadPatPrograms(std::span<const std::uint8_t> section);

// The program of a whole PMT section; nullopt when it is none or its loops overrun it.
std::optional<ProgramMap> ReadProgramMap(std::span<const std::uint8_t> section);

// The EMM PIDs of the CA descriptors of a whole CAT section.
std::vector<std::uint16_t> CatPids(std::span<const std::uint8_t> section);

// Whether a stream of this kind must carry a PTS at least every 700 ms: pictures and sound.
bool KindCarriesPts(StreamKind kind);

// Whether a stream of this kind may fall silent for long: subtitles and cues have packets only
// while there is something to show or to splice.
bool KindMayPause(StreamKind kind);
