#include "formats/scte35_names.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "formats/scte35_cue.h"

namespace {

struct Named {
    std::uint8_t number;
    std::string_view name;
};

template <std::size_t N>
std::optional<std::string_view> Find(const Named (&names)[N], std::uint8_t number) {
    const auto found =
        std::find_if(std::begin(names), std::end(names),
                     [number](const Named& named) { return named.number == number; });
    if (found == std::end(names)) {
        return std::nullopt;
    }
    return found->name;
}

std::string NameOr(std::optional<std::string_view> name, const char* what, std::uint8_t number) {
    if (name) {
        return std::string(*name);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%s 0x%02X", what, number);
    return text;
}

constexpr Named kCommands[] = {
    {kSpliceNull, "splice_null"},
    {kSpliceSchedule, "splice_schedule"},
    {kSpliceInsert, "splice_insert"},
    {kTimeSignal, "time_signal"},
    {kBandwidthReservation, "bandwidth_reservation"},
    {kPrivateCommand, "private_command"},
};

constexpr Named kDescriptors[] = {
    {kAvailDescriptor, "avail_descriptor"},
    {kDtmfDescriptor, "DTMF_descriptor"},
    {kSegmentationDescriptor, "segmentation_descriptor"},
    {kTimeDescriptor, "time_descriptor"},
    {kAudioDescriptor, "audio_descriptor"},
};

constexpr Named kSegmentationTypes[] = {
    {0x00, "Not Indicated"},
    {0x01, "Content Identification"},
    {0x02, "Call Ad Server"},
    {0x10, "Program Start"},
    {0x11, "Program End"},
    {0x12, "Program Early Termination"},
    {0x13, "Program Breakaway"},
    {0x14, "Program Resumption"},
    {0x15, "Program Runover Planned"},
    {0x16, "Program Runover Unplanned"},
    {0x17, "Program Overlap Start"},
    {0x18, "Program Blackout Override"},
    {0x19, "Program Start - In Progress"},
    {0x20, "Chapter Start"},
    {0x21, "Chapter End"},
    {0x22, "Break Start"},
    {0x23, "Break End"},
    {0x24, "Opening Credit Start"},
    {0x25, "Opening Credit End"},
    {0x26, "Closing Credit Start"},
    {0x27, "Closing Credit End"},
    {0x30, "Provider Advertisement Start"},
    {0x31, "Provider Advertisement End"},
    {0x32, "Distributor Advertisement Start"},
    {0x33, "Distributor Advertisement End"},
    {0x34, "Provider Placement Opportunity Start"},
    {0x35, "Provider Placement Opportunity End"},
    {0x36, "Distributor Placement Opportunity Start"},
    {0x37, "Distributor Placement Opportunity End"},
    {0x38, "Provider Overlay Placement Opportunity Start"},
    {0x39, "Provider Overlay Placement Opportunity End"},
    {0x3A, "Distributor Overlay Placement Opportunity Start"},
    {0x3B, "Distributor Overlay Placement Opportunity End"},
    {0x3C, "Provider Promo Start"},
    {0x3D, "Provider Promo End"},
    {0x3E, "Distributor Promo Start"},
    {0x3F, "Distributor Promo End"},
    {0x40, "Unscheduled Event Start"},
    {0x41, "Unscheduled Event End"},
    {0x42, "Alternate Content Opportunity Start"},
    {0x43, "Alternate Content Opportunity End"},
    {0x44, "Provider Ad Block Start"},
    {0x45, "Provider Ad Block End"},
    {0x46, "Distributor Ad Block Start"},
    {0x47, "Distributor Ad Block End"},
    {0x50, "Network Start"},
    {0x51, "Network End"},
};

constexpr Named kUpidTypes[] = {
    {0x00, "Not Used"}, {0x01, "User Defined"}, {0x02, "ISCI"},
    {0x03, "Ad-ID"},    {0x04, "UMID"},         {0x05, "ISAN (deprecated)"},
    {0x06, "ISAN"},     {0x07, "TID"},          {0x08, "TI"},
    {0x09, "ADI"},      {0x0A, "EIDR"},         {0x0B, "ATSC Content Identifier"},
    {0x0C, "MPU"},      {0x0D, "MID"},          {0x0E, "ADS Information"},
    {0x0F, "URI"},      {0x10, "UUID"},         {0x11, "SCR"},
};

}  // namespace

std::optional<std::string_view> SpliceCommandName(std::uint8_t commandType) {
    return Find(kCommands, commandType);
}

std::string SpliceCommandLabel(std::uint8_t commandType) {
    return NameOr(SpliceCommandName(commandType), "command", commandType);
}

std::string SpliceDescriptorLabel(std::uint8_t tag) {
    return NameOr(Find(kDescriptors, tag), "descriptor", tag);
}

std::optional<std::string_view> SegmentationTypeName(std::uint8_t typeId) {
    return Find(kSegmentationTypes, typeId);
}

std::optional<std::string_view> UpidTypeName(std::uint8_t upidType) {
    return Find(kUpidTypes, upidType);
}
