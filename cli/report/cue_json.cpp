#include "cli/report/cue_json.h"

#include "cli/report/cue_text.h"
#include "formats/scte35_names.h"

namespace {

using json = nlohmann::ordered_json;

// A splice time's fields: its count and text, or null for both when it is not specified.
json SpliceTimeJson(const SpliceInfo& cue, const SpliceTime& time) {
    if (!time.ptsTime) {
        return {{"splice_time", nullptr}, {"splice_time_text", nullptr}};
    }
    const std::uint64_t adjusted = cue.Adjusted(*time.ptsTime);
    return {{"splice_time", adjusted}, {"splice_time_text", NinetyKhzTimeText(adjusted)}};
}

json NameOrNull(std::optional<std::string_view> name) {
    return name ? json(std::string(*name)) : json(nullptr);
}

json ComponentJson(const SpliceInfo& cue, const ComponentSplice& component) {
    json fields = {{"component_tag", component.componentTag}};
    if (component.spliceTime) {
        fields.update(SpliceTimeJson(cue, *component.spliceTime));
    }
    if (component.utcSpliceTime) {
        fields["utc_splice_time"] = *component.utcSpliceTime;
    }
    return fields;
}

json EventJson(const SpliceInfo& cue, const SpliceEvent& event) {
    json fields = {{"splice_event_id", event.eventId}, {"cancelled", event.cancelled}};
    if (event.cancelled) {
        return fields;
    }
    fields.update({{"out_of_network", event.outOfNetwork},
                   {"program_splice", event.programSplice},
                   {"splice_immediate", event.immediate}});
    if (event.spliceTime) {
        fields.update(SpliceTimeJson(cue, *event.spliceTime));
    }
    if (event.utcSpliceTime) {
        fields["utc_splice_time"] = *event.utcSpliceTime;
    }
    if (!event.programSplice) {
        json components = json::array();
        for (const ComponentSplice& component : event.components) {
            components.push_back(ComponentJson(cue, component));
        }
        fields["components"] = std::move(components);
    }
    if (event.breakDuration) {
        fields.update({{"break_duration", event.breakDuration->duration},
                       {"break_duration_text", NinetyKhzTimeText(event.breakDuration->duration)},
                       {"auto_return", event.breakDuration->autoReturn}});
    }
    fields.update({{"unique_program_id", event.uniqueProgramId},
                   {"avail_num", event.availNum},
                   {"avails_expected", event.availsExpected}});
    return fields;
}

json SegmentationJson(const Segmentation& segmentation) {
    json fields = {{"segmentation_event_id", segmentation.eventId},
                   {"cancelled", segmentation.cancelled}};
    if (segmentation.cancelled) {
        return fields;
    }
    fields.update({{"segmentation_type_id", segmentation.typeId},
                   {"segmentation_type", NameOrNull(SegmentationTypeName(segmentation.typeId))},
                   {"upid_type", segmentation.upidType},
                   {"upid_type_name", NameOrNull(UpidTypeName(segmentation.upidType))},
                   {"upid", UpidText(segmentation.upid)},
                   {"segment_num", segmentation.segmentNum},
                   {"segments_expected", segmentation.segmentsExpected}});
    if (segmentation.subSegments) {
        fields.update({{"sub_segment_num", segmentation.subSegments->num},
                       {"sub_segments_expected", segmentation.subSegments->expected}});
    }
    if (segmentation.duration) {
        fields.update({{"segmentation_duration", *segmentation.duration},
                       {"segmentation_duration_text", NinetyKhzTimeText(*segmentation.duration)}});
    }
    if (!segmentation.programSegmentation) {
        json components = json::array();
        for (const SegmentationComponent& component : segmentation.components) {
            components.push_back(
                {{"component_tag", component.componentTag}, {"pts_offset", component.ptsOffset}});
        }
        fields["components"] = std::move(components);
    }
    fields["delivery_not_restricted"] = !segmentation.restrictions;
    if (const auto& restrictions = segmentation.restrictions) {
        fields.update({{"web_delivery_allowed", restrictions->webDeliveryAllowed},
                       {"no_regional_blackout", restrictions->noRegionalBlackout},
                       {"archive_allowed", restrictions->archiveAllowed},
                       {"device_restrictions", restrictions->deviceRestrictions}});
    }
    return fields;
}

json DescriptorJson(const SpliceDescriptor& descriptor) {
    json fields = {{"tag", descriptor.tag},
                   {"name", SpliceDescriptorLabel(descriptor.tag)},
                   {"length", descriptor.length},
                   {"identifier", IdentifierText(descriptor.identifier)}};
    if (descriptor.segmentation) {
        fields.update(SegmentationJson(*descriptor.segmentation));
    }
    return fields;
}

// The command's own fields beyond its events.
json CommandJson(const SpliceInfo& cue) {
    json fields = {{"command", SpliceCommandLabel(cue.commandType)},
                   {"splice_command_type", cue.commandType}};
    if (cue.timeSignal) {
        fields.update(SpliceTimeJson(cue, *cue.timeSignal));
    }
    if (cue.privateCommand) {
        fields.update({{"private_identifier", IdentifierText(cue.privateCommand->identifier)},
                       {"private_bytes", cue.privateCommand->privateBytes}});
    }
    json events = json::array();
    for (const SpliceEvent& event : cue.events) {
        events.push_back(EventJson(cue, event));
    }
    fields["events"] = std::move(events);
    json descriptors = json::array();
    for (const SpliceDescriptor& descriptor : cue.descriptors) {
        descriptors.push_back(DescriptorJson(descriptor));
    }
    fields["descriptors"] = std::move(descriptors);
    return fields;
}

}  // namespace

json CueJson(const SpliceInfo& cue) {
    json fields = json::object();
    if (cue.reach >= SpliceInfo::Reach::kProtocolVersion) {
        fields["protocol_version"] = cue.protocolVersion;
    }
    if (cue.reach >= SpliceInfo::Reach::kClearFields) {
        fields.update({{"encrypted", cue.encrypted}});
        if (cue.encrypted) {
            fields["encryption_algorithm"] = cue.encryptionAlgorithm;
        }
        fields.update({{"pts_adjustment", cue.ptsAdjustment},
                       {"cw_index", cue.cwIndex},
                       {"tier", cue.tier},
                       {"splice_command_length", cue.commandLength}});
    }
    if (cue.reach == SpliceInfo::Reach::kCommand) {
        fields.update(CommandJson(cue));
    }
    fields["problem"] = cue.problem.empty() ? json(nullptr) : json(cue.problem);
    return fields;
}
