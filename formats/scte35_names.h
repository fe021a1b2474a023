#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The names SCTE-35 gives to the numbers of a cue; nullopt for a number it reserves.

// "splice_insert", "time_signal", ...
std::optional<std::string_view> SpliceCommandName(std::uint8_t commandType);

// The name, or "command 0x08" for a reserved type.
std::string SpliceCommandLabel(std::uint8_t commandType);

// The name, "segmentation_descriptor", "avail_descriptor", ..., or "descriptor 0x05" for a
// reserved tag.
std::string SpliceDescriptorLabel(std::uint8_t tag);

// "Provider Placement Opportunity Start", "Program End", ...
std::optional<std::string_view> SegmentationTypeName(std::uint8_t typeId);

// "TI", "Ad-ID", "URI", ...
std::optional<std::string_view> UpidTypeName(std::uint8_t upidType);
