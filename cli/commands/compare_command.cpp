#include "cli/commands/compare_command.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/input/checksummer.h"
#include "cli/input/named_input.h"
#include "cli/report/output.h"
#include "core/crc32.h"
#include "formats/address_text.h"
#include "formats/checksum_line.h"
#include "formats/elf_file.h"
#include "formats/image_compare.h"
#include "formats/record_file.h"

namespace {

// Differences past this many are counted, not listed: the first ones tell the story.
constexpr std::size_t kListedDifferences = 8;

struct ComparedImage {
    std::string name;
    std::string format;
    MemoryImage image;
};

// The image the file's bytes describe, in the format its first byte tells, or the problem.
std::variant<ComparedImage, std::string> ImageOfBytes(const std::string& name,
                                                      const std::vector<std::uint8_t>& bytes,
                                                      std::uint64_t base) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (LooksLikeElf(bytes)) {
        auto read = ReadElfImage(bytes);
        if (const auto* problem = std::get_if<std::string>(&read)) {
            return *problem;
        }
        return ComparedImage{name, "ELF", std::move(std::get<MemoryImage>(read))};
    }
    if (text.starts_with(':') ||
        (text.starts_with('S') && text.size() > 1 && text[1] >= '0' && text[1] <= '9')) {
        const RecordFormat format =
            text.starts_with(':') ? RecordFormat::kIntelHex : RecordFormat::kSrec;
        auto read = ReadRecordImage(TextOf(text), format);
        if (const auto* error = std::get_if<RecordFileError>(&read)) {
            return "line " + std::to_string(error->line) + ": " + error->message;
        }
        return ComparedImage{name, format == RecordFormat::kIntelHex ? "Intel HEX" : "S-records",
                             std::move(std::get<MemoryImage>(read))};
    }
    ComparedImage binary{name, "binary at " + HexAddress(base), {}};
    if (base + bytes.size() > kImageLimit) {
        return "the binary at " + HexAddress(base) + " would pass 4 GiB";
    }
    binary.image.Write(base, bytes);
    return binary;
}

std::variant<ComparedImage, std::string> ReadComparedImage(const std::string& name,
                                                           std::uint64_t base) {
    std::vector<std::uint8_t> bytes;
    const InputReading reading = ReadInput(name, [&](std::span<const std::uint8_t> chunk) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    });
    if (!reading.error.empty()) {
        return reading.error;
    }
    return ImageOfBytes(name, bytes, base);
}

std::string HoldingText(Holding holding, std::uint8_t fill) {
    switch (holding) {
        case Holding::kNothing: {
            char fillText[4];
            std::snprintf(fillText, sizeof fillText, "%02X", fill);
            return std::string("nothing (the fill, ") + fillText + ")";
        }
        case Holding::kZeros:
            return "00";
        case Holding::kOnes:
            return "FF";
        case Holding::kData:
            break;
    }
    return "other bytes";
}

std::uint32_t ChecksumOver(const MemoryImage& image, ImageSpan span, std::uint8_t fill) {
    Checksummer checksummer(false);
    WalkSpan(
        image, span, [&](std::span<const std::uint8_t> bytes) { checksummer.Update(bytes); },
        [&](std::uint64_t count) { checksummer.UpdateRun(fill, count); });
    return *checksummer.Value(std::nullopt);
}

// The span both images cover together, from the lower start to the higher end.
ImageSpan JointSpan(const MemoryImage& first, const MemoryImage& second) {
    if (first.Empty() || second.Empty()) {
        return first.Empty() ? SelectSpan(second, std::nullopt) : SelectSpan(first, std::nullopt);
    }
    return {std::min(first.Lowest(), second.Lowest()), std::max(first.End(), second.End())};
}

}  // namespace

ExitStatus CompareImages(const Options& options) {
    std::vector<ComparedImage> images;
    for (const std::string& name : options.files) {
        auto read = ReadComparedImage(name, options.base.value_or(0));
        if (const auto* problem = std::get_if<std::string>(&read)) {
            ReportProblem(name, *problem);
            return ExitStatus::kFailed;
        }
        images.push_back(std::move(std::get<ComparedImage>(read)));
    }
    const ComparedImage& first = images[0];
    const ComparedImage& second = images[1];
    const ImageSpan span = options.range.value_or(JointSpan(first.image, second.image));
    const std::uint8_t fill = options.Fill();
    bool more = false;
    const auto differences =
        ImageDifferences(first.image, second.image, span, kListedDifferences, &more);
    for (const ImageDifference& difference : differences) {
        PrintOut(SpanText({difference.start, difference.end}) + ", " +
                 Counted(difference.end - difference.start, "byte", "bytes") + ": " +
                 ShownName(first.name) + " holds " + HoldingText(difference.first, fill) + ", " +
                 ShownName(second.name) + " holds " + HoldingText(difference.second, fill) + "\n");
    }
    if (more) {
        PrintOut("and more differences after these\n");
    }
    const std::uint32_t firstSum = ChecksumOver(first.image, span, fill);
    const std::uint32_t secondSum = ChecksumOver(second.image, span, fill);
    for (const auto& [image, sum] : {std::pair{&first, firstSum}, std::pair{&second, secondSum}}) {
        PrintOut(FormatChecksum(sum) + "  " + ShownName(image->name) + " (" + image->format +
                 ") over " + SpanText(span) + "\n");
    }
    return OkIf(firstSum == secondSum);
}
