#include "cli/image_input.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "cli/named_input.h"
#include "cli/whole_file_writer.h"
#include "formats/insert_checksum.h"
#include "formats/record_file.h"

namespace {

// Fill is written in pieces of this size, however large the gap.
constexpr std::size_t kFillChunk = 64 * 1024;

// The problems that keep the checksum out of OUT, in the order they are told, before anything is
// written under its name.
std::string PlacementProblem(const std::string& name, const FirmwareOptions& options,
                             ImageSpan span, std::uint64_t address) {
    if (std::string problem = InsertionProblem(span, address, options.Records().has_value());
        !problem.empty()) {
        return problem;
    }
    const std::string& out = *options.output;
    if (out == name || SameFile(out, name)) {
        return "-o names the input file: write the result to another file";
    }
    return {};
}

Insertion InsertionOf(const FirmwareOptions& options, std::uint64_t address, std::uint32_t value) {
    return {address, StoredBytes(value, options.littleEndian.value_or(false)), options.Fill()};
}

// The whole file is copied to OUT as it is read; the checksum's 4 bytes go in once known,
// over what was copied or after it with the fill between.
void StoreIntoCopy(WholeFileWriter& copy, std::uint64_t copied, const Insertion& insertion) {
    if (insertion.address < copied) {
        copy.WriteAt(insertion.address, insertion.bytes);
        return;
    }
    const std::vector<std::uint8_t> fill(kFillChunk, insertion.fill);
    for (std::uint64_t left = insertion.address - copied; left != 0;) {
        const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(left, fill.size()));
        copy.Write(std::span(fill).first(part));
        left -= part;
    }
    copy.Write(insertion.bytes);
}

ImageInput ReadBinaryInput(const std::string& name, const FirmwareOptions& options,
                           Checksummer& checksummer) {
    const ImageSpan wanted =
        options.range.value_or(ImageSpan{0, std::numeric_limits<std::uint64_t>::max()});
    std::shared_ptr<WholeFileWriter> copy;
    if (options.insert) {
        copy = std::make_shared<WholeFileWriter>(*options.output);
    }
    std::uint64_t offset = copy ? 0 : wanted.start;
    std::uint64_t covered = 0;
    const InputReading reading = ReadInput(name, offset, [&](std::span<const std::uint8_t> bytes) {
        const std::uint64_t first = std::max(offset, wanted.start);
        const std::uint64_t last = std::min(offset + bytes.size(), wanted.end);
        if (first < last) {
            checksummer.Update(bytes.subspan(first - offset, last - first));
            covered += last - first;
        }
        if (copy) {
            copy->Write(bytes);
        }
        offset += bytes.size();
        return copy || offset < wanted.end;
    });
    if (!reading.error.empty()) {
        return {reading.error, name, {}, {}, nullptr};
    }
    ImageInput input;
    // Without a range the span is the file, from its first byte to its last.
    input.span = options.range.value_or(covered == 0 ? ImageSpan{} : ImageSpan{0, covered});
    const std::uint64_t gap = input.span.end - input.span.start - covered;
    if (gap != 0) {
        checksummer.UpdateRun(options.Fill(), gap);
        input.filled = {1, gap};
    }
    if (copy) {
        const std::uint64_t size = offset;
        input.insert = [name, span = input.span, size, copy, &options](std::uint32_t value) {
            const std::uint64_t address = options.insert->atEnd ? size : options.insert->address;
            if (std::string problem = PlacementProblem(name, options, span, address);
                !problem.empty()) {
                return problem;
            }
            StoreIntoCopy(*copy, size, InsertionOf(options, address, value));
            const std::string failure = copy->Commit();
            return failure.empty() ? "" : *options.output + ": " + failure;
        };
    }
    return input;
}

ImageInput ReadRecordInput(const std::string& name, RecordFormat format,
                           const FirmwareOptions& options, Checksummer& checksummer) {
    auto text = std::make_shared<std::string>();
    if (const InputReading reading = ReadWholeInput(name, *text); !reading.error.empty()) {
        return {reading.error, name, {}, {}, nullptr};
    }
    auto read = ReadRecordImage(*text, format);
    if (const auto* error = std::get_if<RecordFileError>(&read)) {
        return {error->message, name + ":" + std::to_string(error->line), {}, {}, nullptr};
    }
    auto image = std::make_shared<MemoryImage>(std::move(std::get<MemoryImage>(read)));
    ImageInput input;
    input.span = SelectSpan(*image, options.range);
    input.filled = WalkSpan(
        *image, input.span, [&](std::span<const std::uint8_t> bytes) { checksummer.Update(bytes); },
        [&](std::uint64_t count) { checksummer.UpdateRun(options.Fill(), count); });
    if (options.insert) {
        input.insert = [name, format, span = input.span, text, image,
                        &options](std::uint32_t value) {
            const std::uint64_t address =
                options.insert->atEnd ? image->End() : options.insert->address;
            if (std::string problem = PlacementProblem(name, options, span, address);
                !problem.empty()) {
                return problem;
            }
            WholeFileWriter out(*options.output);
            std::string problem = out.Failure();
            if (problem.empty()) {
                problem = WriteRecordsWithChecksum(
                    *text, format, *image, InsertionOf(options, address, value),
                    [&](std::string_view written) { out.Write(written); });
            }
            if (problem.empty()) {
                problem = out.Commit();
            }
            return problem.empty() ? "" : *options.output + ": " + problem;
        };
    }
    return input;
}

}  // namespace

ImageInput ReadImageInput(const std::string& name, const FirmwareOptions& options,
                          Checksummer& checksummer) {
    if (const std::optional<RecordFormat> format = options.Records()) {
        return ReadRecordInput(name, *format, options, checksummer);
    }
    return ReadBinaryInput(name, options, checksummer);
}
