#include "cli/input/image_input.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "cli/input/named_input.h"
#include "cli/report/output.h"
#include "formats/record_file.h"

namespace {

ImageInput Unreadable(std::string problem, std::string subject) {
    ImageInput input;
    input.problem = std::move(problem);
    input.subject = std::move(subject);
    return input;
}

// Checksums the span of the image that input holds.
void ChecksumImage(ImageInput& input, const FirmwareOptions& options, Checksummer& checksummer) {
    input.span = SelectSpan(input.image, options.range);
    input.filled = WalkSpan(
        input.image, input.span,
        [&](std::span<const std::uint8_t> bytes) { checksummer.Update(bytes); },
        [&](std::uint64_t count) { checksummer.UpdateRun(options.Fill(), count); });
    input.end = input.image.End();
}

// Checksums a binary's span while every byte of it goes to the copy that --insert writes.
InputReading CopyBinary(const std::string& name, ImageSpan wanted, Checksummer& checksummer,
                        ImageInput& input) {
    std::uint64_t offset = 0;
    const InputReading reading = ReadInput(name, [&](std::span<const std::uint8_t> bytes) {
        const std::uint64_t first = std::max(offset, wanted.start);
        const std::uint64_t last = std::min(offset + bytes.size(), wanted.end);
        if (first < last) {
            checksummer.Update(bytes.subspan(first - offset, last - first));
        }
        if (input.copy) {
            input.copy->Write(bytes);
        } else {
            input.again->Note(bytes);
        }
        offset += bytes.size();
    });
    input.end = offset;
    return reading;
}

ImageInput ReadBinaryInput(const std::string& name, const FirmwareOptions& options,
                           Checksummer& checksummer) {
    const ImageSpan wanted =
        options.range.value_or(ImageSpan{0, std::numeric_limits<std::uint64_t>::max()});
    ImageInput input;
    // Standard output is written from a second reading: only a file can take its bytes first.
    if (options.insert && *options.output == "-") {
        input.again = std::make_unique<SecondReading>(name, name == "-");
    } else if (options.insert) {
        input.copy = std::make_unique<WholeFileWriter>(*options.output);
    }
    const std::uint64_t before = checksummer.Length();
    // Where nothing is copied, the span alone is read: in parts at once where they pay.
    const InputReading reading = options.insert
                                     ? CopyBinary(name, wanted, checksummer, input)
                                     : FeedInputSpan(name, {wanted.start, wanted.end}, checksummer);
    const std::uint64_t covered = checksummer.Length() - before;
    if (!reading.error.empty()) {
        return Unreadable(reading.error, name);
    }
    // Without a range the span is the file, from its first byte to its last.
    input.span = options.range.value_or(covered == 0 ? ImageSpan{} : ImageSpan{0, covered});
    const std::uint64_t gap = input.span.end - input.span.start - covered;
    if (gap != 0) {
        checksummer.UpdateRun(options.Fill(), gap);
        input.filled = {1, gap};
    }
    return input;
}

ImageInput ReadRecordInput(const std::string& name, RecordFormat format,
                           const FirmwareOptions& options, Checksummer& checksummer) {
    ImageInput input;
    if (options.insert) {
        input.again = std::make_unique<SecondReading>(name, name == "-");
    }
    InputReading reading;
    const TextSource text = [&](const std::function<bool(std::string_view)>& take) {
        reading = ReadInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
            if (input.again) {
                input.again->Note(bytes);
            }
            return take({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        });
    };
    auto read = ReadRecordImage(text, format, input.origins);
    if (!reading.error.empty()) {
        return Unreadable(reading.error, name);
    }
    if (const auto* error = std::get_if<RecordFileError>(&read)) {
        return Unreadable(error->message, name + ":" + std::to_string(error->line));
    }
    input.image = std::move(std::get<MemoryImage>(read));
    ChecksumImage(input, options, checksummer);
    return input;
}

// An ELF file is read whole: its headers may lie anywhere in it, and --insert writes it again
// from these bytes.
ImageInput ReadElfInput(const std::string& name, const FirmwareOptions& options,
                        Checksummer& checksummer) {
    ImageInput input;
    const InputReading reading = ReadInput(name, [&](std::span<const std::uint8_t> bytes) {
        input.elfFile.insert(input.elfFile.end(), bytes.begin(), bytes.end());
    });
    if (!reading.error.empty()) {
        return Unreadable(reading.error, name);
    }
    auto layout = ReadElfLayout(input.elfFile);
    if (const auto* problem = std::get_if<std::string>(&layout)) {
        return Unreadable(*problem, name);
    }
    input.elf = std::move(std::get<ElfLayout>(layout));
    for (const ElfSegment& segment : input.elf->loads) {
        NoteOrigin(input.origins, {segment.physical, segment.physical + segment.size, "segment",
                                   segment.index, segment.index});
    }
    input.image = std::get<MemoryImage>(ReadElfImage(input.elfFile));
    ChecksumImage(input, options, checksummer);
    return input;
}

// Whether the file called name starts as an ELF file does; standard input is never looked into,
// for it cannot be read again.
bool StartsAsElf(const std::string& name) {
    if (name == "-") {
        return false;
    }
    bool elf = false;
    ReadInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
        elf = LooksLikeElf(bytes);
        return false;
    });
    return elf;
}

}  // namespace

ImageInput ReadImageInput(const std::string& name, const FirmwareOptions& options,
                          Checksummer& checksummer) {
    if (const std::optional<RecordFormat> format = options.Records()) {
        return ReadRecordInput(name, *format, options, checksummer);
    }
    if (options.elf) {
        return ReadElfInput(name, options, checksummer);
    }
    if (StartsAsElf(name)) {
        ReportProblem(name, "read as ELF");
        return ReadElfInput(name, options, checksummer);
    }
    return ReadBinaryInput(name, options, checksummer);
}
