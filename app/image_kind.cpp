#include "app/image_kind.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "core/crc32.h"
#include "core/crc_engine.h"
#include "core/stm32_word_crc.h"
#include "formats/elf_file.h"
#include "formats/memory_image.h"
#include "formats/record_file.h"

namespace {

// The checksums take a piece this large between two looks at whether to stop.
constexpr std::size_t kPieceSize = 1 << 20;

using ImageReading = std::variant<MemoryImage, std::string>;

ImageReading ReadRecords(RecordFormat format, std::span<const std::uint8_t> first,
                         KindReader& reader) {
    // The file may grow while it is read: its text stops at the limit.
    std::int64_t length = 0;
    const auto text = [&](const std::function<bool(std::string_view chunk)>& take) {
        for (auto chunk = first; !chunk.empty(); chunk = reader.Next()) {
            length += static_cast<std::int64_t>(chunk.size());
            if (length > kLargestImageFile ||
                !take({reinterpret_cast<const char*>(chunk.data()), chunk.size()})) {
                return;
            }
        }
    };
    auto read = ReadRecordImage(text, format);
    if (length > kLargestImageFile) {
        return std::string(kTooLargeForAnImage);
    }
    if (const auto* error = std::get_if<RecordFileError>(&read)) {
        return "line " + std::to_string(error->line) + ": " + error->message;
    }
    return std::move(std::get<MemoryImage>(read));
}

ImageReading ReadElf(std::span<const std::uint8_t> first, KindReader& reader) {
    std::vector<std::uint8_t> file;
    file.reserve(static_cast<std::size_t>(std::max<std::int64_t>(reader.Length(), 0)));
    for (auto chunk = first; !chunk.empty(); chunk = reader.Next()) {
        // The file may have grown since its length was taken.
        if (file.size() + chunk.size() > static_cast<std::size_t>(kLargestImageFile)) {
            return std::string(kTooLargeForAnImage);
        }
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return ReadElfImage(file);
}

// Both checksums over the span, in pieces, the percent done going from 50 to 100.
ImageFacts ChecksumSpan(const MemoryImage& image, KindReader& reader) {
    const ImageSpan span = SelectSpan(image, std::nullopt);
    const std::uint64_t total = span.end - span.start;
    std::uint64_t done = 0;
    std::uint32_t crc = kCrcStart;
    Stm32WordCrc words;
    const auto take = [&](std::span<const std::uint8_t> bytes) {
        while (!bytes.empty() &&
               reader.KeepGoing(static_cast<std::int32_t>(50 + done * 50 / total))) {
            const auto piece = bytes.first(std::min(bytes.size(), kPieceSize));
            crc = MsbCrcUpdate(crc, piece);
            words.Update(piece);
            done += piece.size();
            bytes = bytes.subspan(piece.size());
        }
    };
    const std::vector<std::uint8_t> fill(kPieceSize, kImageFill);
    const FillReport filled = WalkSpan(image, span, take, [&](std::uint64_t count) {
        for (; count != 0 && !reader.Stopped();) {
            const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, kPieceSize));
            take(std::span(fill).first(piece));
            count -= piece;
        }
    });
    return {span, filled, crc, *words.Value(kImageFill)};
}

}  // namespace

std::variant<ImageFacts, std::string> ReadImageFacts(FileKindName kind,
                                                     std::span<const std::uint8_t> first,
                                                     KindReader& reader) {
    if (reader.Length() > kLargestImageFile) {
        return std::string(kTooLargeForAnImage);
    }
    reader.SetReadingShare(50);
    ImageReading read = kind == FileKindName::kElf
                            ? ReadElf(first, reader)
                            : ReadRecords(kind == FileKindName::kSrec ? RecordFormat::kSrec
                                                                      : RecordFormat::kIntelHex,
                                          first, reader);
    if (const auto* problem = std::get_if<std::string>(&read)) {
        return *problem;
    }
    const MemoryImage& image = std::get<MemoryImage>(read);
    if (image.Empty()) {
        return std::string("no data");
    }
    return ChecksumSpan(image, reader);
}
