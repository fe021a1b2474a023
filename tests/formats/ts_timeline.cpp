#include "tests/formats/ts_timeline.h"

namespace {

constexpr std::uint16_t kVideoPid = 0x0100;
constexpr std::uint16_t kTeletextPid = 0x0102;
constexpr std::uint16_t kPmtPid = 0x1000;
constexpr std::uint64_t kPcrCycle = (std::uint64_t{1} << 33) * 300;
constexpr std::uint64_t kPtsCycle = std::uint64_t{1} << 33;

Bytes ProgramMap(std::uint8_t tableId) {
    Bytes section = ProgramMapSection(
        1, kVideoPid,
        {{0x02, kVideoPid, {}}, {0x06, kTeletextPid, {0x56, 0x05, 'e', 'n', 'g', 0x09, 0x00}}});
    if (tableId == 0x02) {
        return section;
    }
    return LongSection(tableId, 1, Bytes(section.begin() + 8, section.end() - 4));
}

std::uint64_t PcrAt(const Timeline& timeline, int ms) {
    std::uint64_t pcr = timeline.pcrStart + static_cast<std::uint64_t>(ms) * 27000;
    if (timeline.pcrJumpAt && ms >= *timeline.pcrJumpAt) {
        pcr += 2 * 27'000'000;
    }
    return pcr % kPcrCycle;
}

// The PTS of the frame the header at ms starts, 40 ms a frame.
std::uint64_t PtsAt(const Timeline& timeline, int ms) {
    const int frame = ms / 40;
    // Decode order I P B B shows the frames 0 3 1 2 of each group.
    constexpr int kShown[] = {0, 3, 1, 2};
    const int shown = timeline.bFrames ? frame / 4 * 4 + kShown[frame % 4] : frame;
    return (timeline.ptsStart + static_cast<std::uint64_t>(shown) * 3600) % kPtsCycle;
}

}  // namespace

Bytes TimelineStream(const Timeline& timeline) {
    StreamWriter writer;
    const Bytes pat = PatSection({{1, kPmtPid}});
    const Bytes sdt = LongSection(0x42, 1, Bytes(20, 0x20));
    for (int ms = 0; ms < timeline.milliseconds; ++ms) {
        if (timeline.patPidPcrAt == ms) {
            writer.Pcr(0x0000, 12345);
        } else if (ms % 20 == 0 && !timeline.pcrGap.Holds(ms)) {
            writer.Pcr(kVideoPid, PcrAt(timeline, ms),
                       timeline.jumpAnnounced && timeline.pcrJumpAt == ms);
        } else if (ms % 100 == 1 && !timeline.patGap.Holds(ms)) {
            writer.Sections(0x0000, {pat});
        } else if (ms % 100 == 2) {
            writer.Sections(kPmtPid, {ProgramMap(timeline.pmtOtherTable.Holds(ms) ? 0x03 : 0x02)});
        } else if (timeline.sdtPeriod != 0 && ms % timeline.sdtPeriod == 7) {
            writer.Sections(0x0011, {sdt});
        } else if (ms % 10 == 5 && !timeline.teletextGap.Holds(ms)) {
            writer.Pes(kTeletextPid, std::nullopt);
        } else if (ms % 40 == 3) {
            writer.Pes(kVideoPid, timeline.ptsGap.Holds(ms) ? std::nullopt
                                                            : std::optional(PtsAt(timeline, ms)));
        } else if (timeline.strayAt == ms) {
            writer.Filler(0x0300);
        } else if (timeline.nullAt && ms >= *timeline.nullAt &&
                   ms % 100 == *timeline.nullAt % 100) {
            PacketFlags flags;
            flags.counter = 0;
            writer.Filler(0x1FFF, flags);
        } else if (timeline.tripledAt && ms > *timeline.tripledAt &&
                   ms <= *timeline.tripledAt + 2) {
            writer.RepeatLast();
        } else {
            if (timeline.counterSkippedAt == ms) {
                writer.SkipCounter(kVideoPid);
            }
            PacketFlags flags;
            flags.scrambled = timeline.scrambledAt == ms;
            flags.transportError = timeline.damagedAt == ms;
            writer.Filler(kVideoPid, flags);
        }
    }
    return writer.Stored();
}

Timeline LongTroubledTimeline(int milliseconds) {
    const int fifth = milliseconds / 5;
    Timeline timeline;
    timeline.milliseconds = milliseconds;
    timeline.sdtPeriod = 30;
    timeline.pcrJumpAt = fifth;
    // At 11 ms past a multiple of 100: a video packet, not a PCR's, a table's or a PES header's.
    timeline.counterSkippedAt = 2 * fifth / 100 * 100 + 11;
    timeline.scrambledAt = 3 * fifth / 100 * 100 + 11;
    timeline.patGap = {4 * fifth, 4 * fifth + 1000};
    return timeline;
}
