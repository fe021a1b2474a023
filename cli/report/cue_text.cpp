#include "cli/report/cue_text.h"

#include <cstdio>

#include "cli/report/section_text.h"
#include "formats/scte35_names.h"

namespace {

// How much of a cue a text says: the one line of a stream's report, or every field.
enum class Detail { kLine, kAll };

std::string Hex(unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*X", digits, value);
    return text;
}

std::string Flag(const char* name, bool value) {
    return std::string(", ") + name + (value ? " 1" : " 0");
}

std::string Named(std::uint8_t number, std::optional<std::string_view> name) {
    return Hex(number, 2) + " (" + std::string(name.value_or("reserved")) + ")";
}

// "splice time 1936310318 (05:58:34.559)", with pts_adjustment added; every field also says
// what was added to what.
std::string SpliceTimeText(const SpliceInfo& cue, const SpliceTime& time, Detail detail) {
    if (!time.ptsTime) {
        return "splice time not specified";
    }
    std::string text = "splice time " + TicksText(cue.Adjusted(*time.ptsTime));
    if (detail == Detail::kAll && cue.ptsAdjustment != 0) {
        text += " = pts_time " + std::to_string(*time.ptsTime) + " + pts_adjustment";
    }
    return text;
}

std::string ComponentsText(const SpliceInfo& cue, const std::vector<ComponentSplice>& components,
                           Detail detail) {
    std::string text = ", components";
    const char* separator = " ";
    // Appended a piece at a time: the concatenated form makes GCC 12 warn falsely (-Wrestrict).
    for (const ComponentSplice& component : components) {
        text += separator;
        text += Hex(component.componentTag, 2);
        if (component.spliceTime) {
            text += ' ';
            text += SpliceTimeText(cue, *component.spliceTime, detail);
        } else if (component.utcSpliceTime) {
            text += " utc_splice_time " + std::to_string(*component.utcSpliceTime);
        }
        separator = ", ";
    }
    return text;
}

std::string EventText(const SpliceInfo& cue, const SpliceEvent& event, Detail detail) {
    std::string text = "splice_event_id " + Hex(event.eventId, 8);
    if (event.cancelled) {
        return text + " cancelled";
    }
    text += Flag("out_of_network", event.outOfNetwork);
    if (event.programSplice && detail == Detail::kAll) {
        text += ", program splice";
    }
    if (event.immediate) {
        text += ", splice_immediate";
    }
    if (event.spliceTime) {
        text += ", " + SpliceTimeText(cue, *event.spliceTime, detail);
    }
    if (event.utcSpliceTime) {
        text += ", utc_splice_time " + std::to_string(*event.utcSpliceTime);
    }
    if (!event.programSplice) {
        text += ComponentsText(cue, event.components, detail);
    }
    if (event.breakDuration) {
        text += ", break_duration " + TicksText(event.breakDuration->duration) +
                Flag("auto_return", event.breakDuration->autoReturn);
    }
    if (detail == Detail::kAll) {
        text += ", unique_program_id " + std::to_string(event.uniqueProgramId) + ", avail_num " +
                std::to_string(event.availNum) + ", avails_expected " +
                std::to_string(event.availsExpected);
    }
    return text;
}

// What the command says beyond its name.
std::string CommandFields(const SpliceInfo& cue, Detail detail) {
    if (cue.timeSignal) {
        return ", " + SpliceTimeText(cue, *cue.timeSignal, detail);
    }
    if (cue.privateCommand) {
        return ", identifier " + IdentifierText(cue.privateCommand->identifier) + ", " +
               std::to_string(cue.privateCommand->privateBytes) + " private bytes";
    }
    if (cue.commandType == kSpliceSchedule) {
        return ", " + std::to_string(cue.events.size()) + " events";
    }
    return {};
}

std::string SegmentationType(const Segmentation& segmentation) {
    return "segmentation_type_id " +
           Named(segmentation.typeId, SegmentationTypeName(segmentation.typeId)) + ", upid type " +
           Named(segmentation.upidType, UpidTypeName(segmentation.upidType));
}

std::string SegmentationText(const Segmentation& segmentation, Detail detail) {
    const std::string id = "segmentation_event_id " + Hex(segmentation.eventId, 8);
    if (segmentation.cancelled) {
        return id + " cancelled";
    }
    if (detail == Detail::kLine) {
        return SegmentationType(segmentation);
    }
    std::string text = id + ", " + SegmentationType(segmentation) + ", upid " +
                       (segmentation.upid.empty() ? "none" : UpidText(segmentation.upid)) +
                       ", segment_num " + std::to_string(segmentation.segmentNum) +
                       ", segments_expected " + std::to_string(segmentation.segmentsExpected);
    if (segmentation.subSegments) {
        text += ", sub_segment_num " + std::to_string(segmentation.subSegments->num) +
                ", sub_segments_expected " + std::to_string(segmentation.subSegments->expected);
    }
    if (segmentation.duration) {
        text += ", segmentation_duration " + TicksText(*segmentation.duration);
    }
    if (segmentation.programSegmentation) {
        text += ", program segmentation";
    }
    for (const SegmentationComponent& component : segmentation.components) {
        text += ", component " + Hex(component.componentTag, 2) + " pts_offset " +
                TicksText(component.ptsOffset);
    }
    if (const auto& restrictions = segmentation.restrictions) {
        text += Flag("web_delivery_allowed", restrictions->webDeliveryAllowed) +
                Flag("no_regional_blackout", restrictions->noRegionalBlackout) +
                Flag("archive_allowed", restrictions->archiveAllowed) + ", device_restrictions " +
                std::to_string(restrictions->deviceRestrictions);
    } else {
        text += ", delivery not restricted";
    }
    return text;
}

std::string DescriptorText(const SpliceDescriptor& descriptor) {
    std::string text = SpliceDescriptorLabel(descriptor.tag) + " (" + Hex(descriptor.tag, 2) +
                       "), identifier " + IdentifierText(descriptor.identifier) + ", " +
                       std::to_string(descriptor.length) + " bytes";
    if (descriptor.segmentation) {
        text += ": " + SegmentationText(*descriptor.segmentation, Detail::kAll);
    }
    return text;
}

// The command and what it says, or what there is of the cue before it; empty when nothing
// was read.
std::string SummaryText(const SpliceInfo& cue) {
    if (cue.reach == SpliceInfo::Reach::kProtocolVersion) {
        return "protocol_version " + std::to_string(cue.protocolVersion);
    }
    if (cue.encrypted) {
        return "encrypted (encryption_algorithm " + std::to_string(cue.encryptionAlgorithm) + ")";
    }
    if (cue.reach != SpliceInfo::Reach::kCommand) {
        return {};
    }
    std::string text = SpliceCommandLabel(cue.commandType) + CommandFields(cue, Detail::kLine);
    for (const SpliceEvent& event : cue.events) {
        text += ", " + EventText(cue, event, Detail::kLine);
    }
    for (const SpliceDescriptor& descriptor : cue.descriptors) {
        if (descriptor.segmentation) {
            text += ", " + SegmentationText(*descriptor.segmentation, Detail::kLine);
        }
    }
    return text;
}

// The section's own fields, as far as they were read.
std::string CueFieldsLine(const SpliceInfo& cue) {
    if (cue.reach < SpliceInfo::Reach::kProtocolVersion) {
        return {};
    }
    std::string line = "cue: protocol_version " + std::to_string(cue.protocolVersion);
    if (cue.reach >= SpliceInfo::Reach::kClearFields) {
        if (cue.encrypted) {
            line += ", encrypted (encryption_algorithm " + std::to_string(cue.encryptionAlgorithm) +
                    ")";
        }
        line += ", pts_adjustment " + TicksText(cue.ptsAdjustment) + ", cw_index " +
                Hex(cue.cwIndex, 2) + ", tier " + Hex(cue.tier, 3) + ", splice_command_length " +
                std::to_string(cue.commandLength);
    }
    return line + "\n";
}

}  // namespace

std::string NinetyKhzTimeText(std::uint64_t ticks) {
    const std::uint64_t milliseconds = ticks / (kPtsTicksPerSecond / 1000);
    const std::uint64_t seconds = milliseconds / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%02llu:%02llu:%02llu.%03llu",
                  static_cast<unsigned long long>(seconds / 3600),
                  static_cast<unsigned long long>(seconds / 60 % 60),
                  static_cast<unsigned long long>(seconds % 60),
                  static_cast<unsigned long long>(milliseconds % 1000));
    return text;
}

std::string IdentifierText(std::uint32_t identifier) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = static_cast<char>(identifier >> shift);
        if (c < 0x21 || c > 0x7E) {
            return Hex(identifier, 8);
        }
        text += c;
    }
    return text;
}

std::string UpidText(const std::vector<std::uint8_t>& upid) {
    std::string text;
    for (const std::uint8_t byte : upid) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}

std::string TicksText(std::uint64_t ticks) {
    return std::to_string(ticks) + " (" + NinetyKhzTimeText(ticks) + ")";
}

std::string CueLine(const SpliceInfo& cue, std::uint16_t pid, std::uint64_t packet,
                    std::string_view streamTime) {
    std::string line = "PID " + PidText(pid) + ", packet " + std::to_string(packet) + ", " +
                       std::string(streamTime) + ": ";
    const std::string summary = SummaryText(cue);
    line += summary;
    if (!cue.problem.empty()) {
        line += (summary.empty() ? "problem: " : ", problem: ") + cue.problem;
    }
    return line;
}

std::string CueLines(const SpliceInfo& cue) {
    std::string lines = CueFieldsLine(cue);
    if (cue.reach == SpliceInfo::Reach::kCommand) {
        lines += "command: " + SpliceCommandLabel(cue.commandType) +
                 CommandFields(cue, Detail::kAll) + "\n";
    }
    for (const SpliceEvent& event : cue.events) {
        lines += "event: " + EventText(cue, event, Detail::kAll) + "\n";
    }
    for (const SpliceDescriptor& descriptor : cue.descriptors) {
        lines += "descriptor: " + DescriptorText(descriptor) + "\n";
    }
    if (!cue.problem.empty()) {
        lines += "problem: " + cue.problem + "\n";
    }
    return lines;
}
