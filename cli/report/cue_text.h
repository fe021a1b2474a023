#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/scte35_cue.h"

// How quilmar-crc writes a decoded SCTE-35 cue: in one line, as a stream's report lists its cues,
// and in lines of its own, as --section shows one cue.

// A 90 kHz count as a time of day on that clock, "05:56:28.766" (milliseconds cut, not rounded,
// so that a time is never later than its count).
std::string NinetyKhzTimeText(std::uint64_t ticks);

// A 90 kHz count and its time: "1924989008 (05:56:28.766)".
std::string TicksText(std::uint64_t ticks);

// A descriptor's or private command's identifier: its four characters when they are printable,
// "CUEI", else its hex digits, "0x00000001".
std::string IdentifierText(std::uint32_t identifier);

// A segmentation_upid's bytes as hex digits, "000000002CA0A18A".
std::string UpidText(const std::vector<std::uint8_t>& upid);

// The cue in one line: "PID 0x01F4, packet 1234, 00:00:12.480: splice_insert, splice_event_id
// 0x4800008F, out_of_network 1, splice time 1936310318 (05:58:34.559), break_duration 5426421
// (00:01:00.293), auto_return 1", and for each segmentation descriptor its segmentation_type_id
// and upid type. Splice times have pts_adjustment added. streamTime is the caller's time of the
// packet that carried the cue, as its report writes times.
std::string CueLine(const SpliceInfo& cue, std::uint16_t pid, std::uint64_t packet,
                    std::string_view streamTime);

// Every field of the cue, a line each for the section's own fields, the command, each event
// and each descriptor, each line ending in a newline.
std::string CueLines(const SpliceInfo& cue);
