#include "cli/commands/region_lines.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cli/report/output.h"
#include "formats/address_text.h"
#include "formats/image_regions.h"

namespace {

// A binary's span: its own bytes from the span's start, then what the fill took past its end.
std::vector<SpanPart> BinaryParts(const ImageInput& input) {
    const std::uint64_t held = input.span.end - input.span.start - input.filled.filled;
    std::vector<SpanPart> parts;
    if (held != 0) {
        parts.push_back({input.span.start, input.span.start + held, false, "the file"});
    }
    if (input.filled.filled != 0) {
        parts.push_back({input.span.start + held, input.span.end, true, ""});
    }
    return parts;
}

std::string PartLine(const SpanPart& part, std::uint8_t fill) {
    const std::string place =
        SpanText({part.start, part.end}) + ", " + Counted(part.end - part.start, "byte", "bytes");
    if (!part.gap) {
        return "region " + place + ", from " + part.sources + "\n";
    }
    char fillText[4];
    std::snprintf(fillText, sizeof fillText, "%02X", fill);
    return "gap " + place + " of " + fillText + "\n";
}

}  // namespace

void PrintRegions(const ImageInput& input, const FirmwareOptions& options) {
    const bool binary = !options.Records() && !input.elf;
    const std::vector<SpanPart> parts =
        binary ? BinaryParts(input) : SpanParts(input.image, input.span, input.origins);
    for (const SpanPart& part : parts) {
        PrintOut(PartLine(part, options.Fill()));
    }
}
