#include "cli/image_input.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/checksum_line.h"
#include "cli/named_input.h"
#include "cli/output.h"
#include "cli/whole_file_writer.h"
#include "core/crc_engine.h"
#include "formats/insert_checksum.h"
#include "formats/record_file.h"
#include "runtime/console_text.h"

namespace {

// Fill is written in pieces of this size, however large the gap.
constexpr std::size_t kFillChunk = 64 * 1024;

using ByteSink = std::function<void(std::span<const std::uint8_t>)>;

bool ToStandardOutput(const FirmwareOptions& options) {
    return *options.output == "-";
}

// The problems that keep the checksum out of OUT, in the order they are told, before anything is
// written under its name.
std::string PlacementProblem(const std::string& name, const FirmwareOptions& options,
                             ImageSpan span, std::uint64_t address) {
    if (std::string problem = InsertionProblem(span, address, options.Records().has_value());
        !problem.empty()) {
        return problem;
    }
    const std::string& out = *options.output;
    if (!ToStandardOutput(options) && (out == name || SameFile(out, name))) {
        return "-o names the input file: write the result to another file";
    }
    return {};
}

Insertion InsertionOf(const FirmwareOptions& options, std::uint64_t address, std::uint32_t value) {
    return {address, StoredBytes(value, options.littleEndian.value_or(false)), options.Fill()};
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What OUT is told when the checksum cannot be stored, "OUT: REASON", or "" when it was.
std::string OutProblem(const FirmwareOptions& options, const std::string& problem) {
    return problem.empty() ? "" : ShownName(*options.output) + ": " + problem;
}

// An input read a second time, for what is written once the checksum is known: standard input
// from what was kept of it, a file anew. Its CRC must match the first reading's, or the file
// changed in between and what was computed is not what would be written.
class SecondReading {
  public:
    SecondReading(std::string name, bool keep) : name_(std::move(name)) {
        if (keep) {
            kept_ = std::make_shared<std::string>();
        }
    }

    // Notes a chunk of the first reading.
    void Note(std::span<const std::uint8_t> bytes) {
        crc_ = MsbCrcUpdate(crc_, bytes);
        if (kept_) {
            kept_->append(AsText(bytes));
        }
    }

    // Hands the input's bytes to take again; the reason when that fails, else "".
    std::string Replay(const std::function<bool(std::span<const std::uint8_t>)>& take) const {
        if (kept_) {
            take(AsBytes(*kept_));
            return {};
        }
        std::uint32_t crc = kCrcStart;
        const InputReading reading = ReadInput(name_, 0, [&](std::span<const std::uint8_t> bytes) {
            crc = MsbCrcUpdate(crc, bytes);
            return take(bytes);
        });
        if (!reading.error.empty()) {
            return reading.error;
        }
        return crc == crc_ ? "" : "the file changed while it was read";
    }

  private:
    std::string name_;
    std::shared_ptr<std::string> kept_;
    std::uint32_t crc_ = kCrcStart;
};

void WriteFill(const ByteSink& write, std::uint64_t count, std::uint8_t fill) {
    const std::vector<std::uint8_t> bytes(kFillChunk, fill);
    for (std::uint64_t left = count; left != 0;) {
        const auto part = static_cast<std::size_t>(std::min<std::uint64_t>(left, bytes.size()));
        write(std::span(bytes).first(part));
        left -= part;
    }
}

// The checksum's bytes that lie past the input's size bytes, with the fill before them.
void WriteTail(const ByteSink& write, std::uint64_t size, const Insertion& insertion) {
    if (insertion.address >= size) {
        WriteFill(write, insertion.address - size, insertion.fill);
        write(insertion.bytes);
    } else if (insertion.address + insertion.bytes.size() > size) {
        write(
            std::span(insertion.bytes).subspan(static_cast<std::size_t>(size - insertion.address)));
    }
}

// A binary written to OUT while it is read: the checksum's bytes go over their place once known.
std::string StoreIntoCopy(WholeFileWriter& copy, std::uint64_t size, const Insertion& insertion) {
    if (insertion.address < size) {
        copy.WriteAt(insertion.address, insertion.bytes);
    } else {
        WriteTail([&](std::span<const std::uint8_t> bytes) { copy.Write(bytes); }, size, insertion);
    }
    return copy.Commit();
}

// A binary written to standard output from a second reading, the checksum's bytes in their
// place.
std::string StoreOnOutput(const SecondReading& again, std::uint64_t size,
                          const Insertion& insertion) {
    SetStdoutBinary();
    const ByteSink print = [](std::span<const std::uint8_t> bytes) { PrintOut(AsText(bytes)); };
    std::uint64_t offset = 0;
    std::vector<std::uint8_t> chunk;
    const std::string failure = again.Replay([&](std::span<const std::uint8_t> bytes) {
        chunk.assign(bytes.begin(), bytes.end());
        for (std::size_t i = 0; i < insertion.bytes.size(); ++i) {
            const std::uint64_t address = insertion.address + i;
            if (address >= offset && address < offset + chunk.size()) {
                chunk[static_cast<std::size_t>(address - offset)] = insertion.bytes[i];
            }
        }
        print(chunk);
        offset += chunk.size();
        return true;
    });
    if (failure.empty()) {
        WriteTail(print, size, insertion);
    }
    return failure;
}

ImageInput ReadBinaryInput(const std::string& name, const FirmwareOptions& options,
                           Checksummer& checksummer) {
    const ImageSpan wanted =
        options.range.value_or(ImageSpan{0, std::numeric_limits<std::uint64_t>::max()});
    const bool inserting = options.insert.has_value();
    std::shared_ptr<WholeFileWriter> copy;
    std::shared_ptr<SecondReading> again;
    if (inserting && ToStandardOutput(options)) {
        again = std::make_shared<SecondReading>(name, name == "-");
    } else if (inserting) {
        copy = std::make_shared<WholeFileWriter>(*options.output);
    }
    std::uint64_t offset = inserting ? 0 : wanted.start;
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
        } else if (again) {
            again->Note(bytes);
        }
        offset += bytes.size();
        return inserting || offset < wanted.end;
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
    if (inserting) {
        const std::uint64_t size = offset;
        input.insert = [name, span = input.span, size, copy, again, &options](std::uint32_t value) {
            const std::uint64_t address = options.insert->atEnd ? size : options.insert->address;
            if (std::string problem = PlacementProblem(name, options, span, address);
                !problem.empty()) {
                return problem;
            }
            const Insertion insertion = InsertionOf(options, address, value);
            if (again) {
                return StoreOnOutput(*again, size, insertion);
            }
            return OutProblem(options, StoreIntoCopy(*copy, size, insertion));
        };
    }
    return input;
}

// The input as a record file's text, noted for a second reading.
TextSource TextOfInput(const std::string& name, InputReading& reading, SecondReading* again) {
    return [&name, &reading, again](const std::function<bool(std::string_view)>& take) {
        reading = ReadInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
            if (again != nullptr) {
                again->Note(bytes);
            }
            return take(AsText(bytes));
        });
    };
}

// Writes the record file again, with the checksum stored, to OUT or standard output.
std::string StoreIntoRecords(const SecondReading& again, RecordFormat format,
                             const MemoryImage& image, const Insertion& insertion,
                             const FirmwareOptions& options) {
    std::string failure;
    const TextSource text = [&](const std::function<bool(std::string_view)>& take) {
        failure =
            again.Replay([&](std::span<const std::uint8_t> bytes) { return take(AsText(bytes)); });
    };
    if (ToStandardOutput(options)) {
        SetStdoutBinary();
        std::string problem = WriteRecordsWithChecksum(
            text, format, image, insertion, [](std::string_view written) { PrintOut(written); });
        return failure.empty() ? OutProblem(options, problem) : failure;
    }
    WholeFileWriter out(*options.output);
    std::string problem = out.Failure();
    if (problem.empty()) {
        problem = WriteRecordsWithChecksum(text, format, image, insertion,
                                           [&](std::string_view written) { out.Write(written); });
    }
    if (!failure.empty()) {
        return failure;
    }
    if (problem.empty()) {
        problem = out.Commit();
    }
    return OutProblem(options, problem);
}

ImageInput ReadRecordInput(const std::string& name, RecordFormat format,
                           const FirmwareOptions& options, Checksummer& checksummer) {
    std::shared_ptr<SecondReading> again;
    if (options.insert) {
        again = std::make_shared<SecondReading>(name, name == "-");
    }
    InputReading reading;
    auto read = ReadRecordImage(TextOfInput(name, reading, again.get()), format);
    if (!reading.error.empty()) {
        return {reading.error, name, {}, {}, nullptr};
    }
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
        input.insert = [name, format, span = input.span, again, image,
                        &options](std::uint32_t value) {
            const std::uint64_t address =
                options.insert->atEnd ? image->End() : options.insert->address;
            if (std::string problem = PlacementProblem(name, options, span, address);
                !problem.empty()) {
                return problem;
            }
            return StoreIntoRecords(*again, format, *image, InsertionOf(options, address, value),
                                    options);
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
