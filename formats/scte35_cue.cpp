#include "formats/scte35_cue.h"

#include <string_view>

#include "formats/psi_ids.h"
#include "formats/scte35_byte_reader.h"
#include "formats/scte35_names.h"

namespace {

// A splice_command_length of 0xFFF leaves the command's length unsaid, as cues from before the
// field was required do: the command then ends where its own fields end.
constexpr std::size_t kUnsaidCommandLength = 0xFFF;

// protocol_version to splice_command_length.
constexpr std::size_t kClearFieldsSize = 10;

std::string Bytes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte" : " bytes");
}

std::string BytesLeft(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " byte is left" : " bytes are left");
}

SpliceTime ReadSpliceTime(CueByteReader& fields) {
    const std::uint8_t first = fields.Byte();
    if ((first & 0x80) == 0) {
        return {};
    }
    const std::uint64_t high = first & 1;
    return {high << 32 | fields.Load32()};
}

BreakDuration ReadBreakDuration(CueByteReader& fields) {
    const std::uint8_t first = fields.Byte();
    const std::uint64_t high = first & 1;
    return {(first & 0x80) != 0, high << 32 | fields.Load32()};
}

// Reads a count byte, then calls read for that many entries, stopping where the fields run out.
template <typename Read>
void ForEachCounted(CueByteReader& fields, Read read) {
    const std::uint8_t count = fields.Byte();
    for (unsigned i = 0; i < count && !fields.CutShort(); ++i) {
        read();
    }
}

// How the events of splice_insert and splice_schedule and the segmentation_descriptor begin: the
// event's id and cancel indicator, then, when it is not cancelled, a byte of flags, which this
// returns.
template <typename Event>
std::optional<std::uint8_t> ReadEventStart(CueByteReader& fields, Event& event) {
    event.eventId = fields.Load32();
    event.cancelled = (fields.Byte() & 0x80) != 0;
    if (event.cancelled) {
        return std::nullopt;
    }
    return fields.Byte();
}

// The flags splice_insert and splice_schedule share: out_of_network_indicator,
// program_splice_flag and duration_flag, which says whether a break_duration follows.
constexpr std::uint8_t kOutOfNetwork = 0x80;
constexpr std::uint8_t kProgramSplice = 0x40;
constexpr std::uint8_t kDurationFlag = 0x20;

void SetSpliceFlags(std::uint8_t flags, SpliceEvent& event) {
    event.outOfNetwork = (flags & kOutOfNetwork) != 0;
    event.programSplice = (flags & kProgramSplice) != 0;
}

// The fields both events end in.
void ReadEventEnd(CueByteReader& fields, std::uint8_t flags, SpliceEvent& event) {
    if ((flags & kDurationFlag) != 0) {
        event.breakDuration = ReadBreakDuration(fields);
    }
    event.uniqueProgramId = fields.Load16();
    event.availNum = fields.Byte();
    event.availsExpected = fields.Byte();
}

SpliceEvent ReadInsertEvent(CueByteReader& fields) {
    SpliceEvent event;
    const std::optional<std::uint8_t> flags = ReadEventStart(fields, event);
    if (!flags) {
        return event;
    }
    SetSpliceFlags(*flags, event);
    event.immediate = (*flags & 0x10) != 0;
    if (event.programSplice && !event.immediate) {
        event.spliceTime = ReadSpliceTime(fields);
    }
    if (!event.programSplice) {
        ForEachCounted(fields, [&] {
            ComponentSplice component{fields.Byte(), std::nullopt, std::nullopt};
            if (!event.immediate) {
                component.spliceTime = ReadSpliceTime(fields);
            }
            event.components.push_back(component);
        });
    }
    ReadEventEnd(fields, *flags, event);
    return event;
}

SpliceEvent ReadScheduleEvent(CueByteReader& fields) {
    SpliceEvent event;
    const std::optional<std::uint8_t> flags = ReadEventStart(fields, event);
    if (!flags) {
        return event;
    }
    SetSpliceFlags(*flags, event);
    if (event.programSplice) {
        event.utcSpliceTime = fields.Load32();
    } else {
        ForEachCounted(fields, [&] {
            const std::uint8_t tag = fields.Byte();
            event.components.push_back({tag, std::nullopt, fields.Load32()});
        });
    }
    ReadEventEnd(fields, *flags, event);
    return event;
}

// Reads the command of the cue's type from fields. A private command, and a reserved one,
// takes all of fields: its length must be known.
void ReadCommand(CueByteReader& fields, SpliceInfo& cue) {
    switch (cue.commandType) {
        case kSpliceInsert:
            cue.events.push_back(ReadInsertEvent(fields));
            break;
        case kSpliceSchedule:
            ForEachCounted(fields, [&] { cue.events.push_back(ReadScheduleEvent(fields)); });
            break;
        case kTimeSignal:
            cue.timeSignal = ReadSpliceTime(fields);
            break;
        case kPrivateCommand: {
            const std::uint32_t identifier = fields.Load32();
            cue.privateCommand = PrivateCommand{identifier, fields.Left()};
            fields.Take(fields.Left());
            break;
        }
        case kSpliceNull:
        case kBandwidthReservation:
            break;
        default:
            fields.Take(fields.Left());
            break;
    }
}

bool KnowsItsEnd(std::uint8_t commandType) {
    return commandType != kPrivateCommand && SpliceCommandName(commandType).has_value();
}

// Why the command cannot be read from fields, or nothing when it was.
std::string DecodeCommand(CueByteReader& fields, SpliceInfo& cue) {
    const std::string label = SpliceCommandLabel(cue.commandType);
    if (cue.commandLength == kUnsaidCommandLength) {
        if (!KnowsItsEnd(cue.commandType)) {
            return "splice_command_length 0xFFF leaves the end of the " + label + " unknown";
        }
        ReadCommand(fields, cue);
        return fields.CutShort() ? "the " + label + " is cut short" : "";
    }
    if (cue.commandLength > fields.Left()) {
        return "splice_command_length " + std::to_string(cue.commandLength) +
               " runs past the section: " + BytesLeft(fields.Left()) + " before the CRC";
    }
    CueByteReader command = fields.Part(cue.commandLength);
    ReadCommand(command, cue);
    if (command.CutShort()) {
        return "the " + label + " needs more than the " + Bytes(cue.commandLength) +
               " of splice_command_length";
    }
    return {};
}

// The segmentation types whose descriptors may end in sub_segment_num and sub_segments_expected:
// the starts of advertisements, placement opportunities and ad blocks.
bool HasSubSegments(std::uint8_t typeId) {
    switch (typeId) {
        case 0x30:
        case 0x32:
        case 0x34:
        case 0x36:
        case 0x38:
        case 0x3A:
        case 0x44:
        case 0x46:
            return true;
        default:
            return false;
    }
}

Segmentation ReadSegmentation(CueByteReader& fields) {
    Segmentation segmentation;
    const std::optional<std::uint8_t> flags = ReadEventStart(fields, segmentation);
    if (!flags) {
        return segmentation;
    }
    segmentation.programSegmentation = (*flags & 0x80) != 0;
    const bool durationFlag = (*flags & 0x40) != 0;
    if ((*flags & 0x20) == 0) {
        segmentation.restrictions =
            DeliveryRestrictions{(*flags & 0x10) != 0, (*flags & 0x08) != 0, (*flags & 0x04) != 0,
                                 static_cast<std::uint8_t>(*flags & 0x03)};
    }
    if (!segmentation.programSegmentation) {
        ForEachCounted(fields, [&] {
            const std::uint8_t tag = fields.Byte();
            segmentation.components.push_back({tag, fields.Load33()});
        });
    }
    if (durationFlag) {
        const std::uint64_t high = fields.Byte();
        segmentation.duration = high << 32 | fields.Load32();
    }
    segmentation.upidType = fields.Byte();
    const std::span<const std::uint8_t> upid = fields.Take(fields.Byte());
    segmentation.upid.assign(upid.begin(), upid.end());
    segmentation.typeId = fields.Byte();
    segmentation.segmentNum = fields.Byte();
    segmentation.segmentsExpected = fields.Byte();
    // The two sub-segment fields may be left out: the descriptor's length tells.
    if (HasSubSegments(segmentation.typeId) && fields.Left() >= 2) {
        const std::uint8_t num = fields.Byte();
        segmentation.subSegments = SubSegments{num, fields.Byte()};
    }
    return segmentation;
}

// Why a descriptor of the loop cannot be read, or nothing when it was; the descriptors read
// before it stay in the cue.
std::string DecodeDescriptor(CueByteReader& loop, SpliceInfo& cue) {
    if (loop.Left() < 2) {
        return "the descriptor loop ends in the middle of a descriptor's tag and length";
    }
    SpliceDescriptor descriptor;
    descriptor.tag = loop.Byte();
    descriptor.length = loop.Byte();
    const std::string label = SpliceDescriptorLabel(descriptor.tag);
    if (descriptor.length > loop.Left()) {
        return "the " + label + "'s descriptor_length " + std::to_string(descriptor.length) +
               " runs past the descriptor loop: " + BytesLeft(loop.Left()) + " in it";
    }
    CueByteReader fields = loop.Part(descriptor.length);
    descriptor.identifier = fields.Load32();
    if (fields.CutShort()) {
        return "the " + label + "'s descriptor_length " + std::to_string(descriptor.length) +
               " leaves no room for its identifier";
    }
    if (descriptor.tag == kSegmentationDescriptor && descriptor.identifier == kCueIdentifier) {
        descriptor.segmentation = ReadSegmentation(fields);
        if (fields.CutShort()) {
            return "the segmentation_descriptor needs more than its descriptor_length of " +
                   Bytes(descriptor.length);
        }
    }
    cue.descriptors.push_back(std::move(descriptor));
    return {};
}

// Why the descriptor loop cannot be read, or nothing when it was. Bytes after the loop are
// alignment_stuffing.
std::string DecodeDescriptors(CueByteReader& fields, SpliceInfo& cue) {
    const std::size_t loopLength = fields.Load16();
    if (fields.CutShort()) {
        return "the section ends before descriptor_loop_length";
    }
    if (loopLength > fields.Left()) {
        return "descriptor_loop_length " + std::to_string(loopLength) +
               " runs past the section: " + BytesLeft(fields.Left()) + " before the CRC";
    }
    CueByteReader loop = fields.Part(loopLength);
    while (loop.Left() != 0) {
        std::string problem = DecodeDescriptor(loop, cue);
        if (!problem.empty()) {
            return problem;
        }
    }
    return {};
}

std::string DecodeCue(std::span<const std::uint8_t> section, SpliceInfo& cue) {
    if (section.size() < kSectionHeaderSize + kSectionCrcSize) {
        return "the section is too short for a CRC";
    }
    if ((section[1] & 0x80) != 0) {
        return "section_syntax_indicator is 1, where a splice_info_section has 0";
    }
    CueByteReader fields(
        section.subspan(kSectionHeaderSize, section.size() - kSectionHeaderSize - kSectionCrcSize));
    if (fields.Left() < kClearFieldsSize) {
        return "the section ends in its fixed fields: " + Bytes(fields.Left()) + " of " +
               std::to_string(kClearFieldsSize) + " before the CRC";
    }
    cue.protocolVersion = fields.Byte();
    cue.reach = SpliceInfo::Reach::kProtocolVersion;
    if (cue.protocolVersion != 0) {
        return "protocol_version " + std::to_string(cue.protocolVersion) +
               ", where only 0 is defined: the fields after it are not read";
    }
    const std::uint8_t encryption = fields.Byte();
    cue.encrypted = (encryption & 0x80) != 0;
    cue.encryptionAlgorithm = (encryption >> 1) & 0x3F;
    const std::uint64_t high = encryption & 1;
    cue.ptsAdjustment = high << 32 | fields.Load32();
    cue.cwIndex = fields.Byte();
    const std::span<const std::uint8_t> lengths = fields.Take(3);
    cue.tier = static_cast<std::uint16_t>(lengths[0] << 4 | lengths[1] >> 4);
    cue.commandLength = static_cast<std::size_t>((lengths[1] & 0x0F) << 8 | lengths[2]);
    cue.reach = SpliceInfo::Reach::kClearFields;
    if (cue.encrypted) {
        return {};
    }
    cue.commandType = fields.Byte();
    if (fields.CutShort()) {
        return "the section ends before splice_command_type";
    }
    cue.reach = SpliceInfo::Reach::kCommand;
    std::string problem = DecodeCommand(fields, cue);
    if (!problem.empty()) {
        return problem;
    }
    return DecodeDescriptors(fields, cue);
}

}  // namespace

SpliceInfo DecodeSpliceInfo(std::span<const std::uint8_t> section) {
    SpliceInfo cue;
    cue.problem = DecodeCue(section, cue);
    return cue;
}
