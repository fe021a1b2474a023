#include "cli/firmware_checksum.h"

#include <cstdio>
#include <string_view>
#include <variant>

#include "cli/checksum_line.h"
#include "cli/checksummer.h"
#include "cli/insert_checksum.h"
#include "cli/mismatch_explanation.h"
#include "cli/output.h"
#include "cli/read_whole_file.h"
#include "cli/record_file.h"
#include "cli/related_commands.h"
#include "cli/replace_file.h"
#include "core/crc32.h"
#include "runtime/console_text.h"

namespace {

constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;

void Report(const std::string& name, const std::string& message) {
    PrintErr("quilmar-crc: " + name + ": " + message + "\n");
}

// Streams a file that is checksummed as it is, in chunks.
std::string ChecksumStream(const std::string& name, Checksummer& checksummer) {
    if (name == "-") {
        SetStdinBinary();
    }
    const FileForReading opened =
        name == "-" ? FileForReading{stdin, {}, false} : OpenForReading(name);
    if (opened.stream == nullptr) {
        return opened.failureReason;
    }
    std::vector<std::uint8_t> chunk(256 * 1024);
    StreamReading reading;
    do {
        reading = ReadStream(opened.stream, chunk);
        checksummer.Update(std::span(chunk).first(reading.count));
    } while (reading.count == chunk.size());
    if (opened.stream != stdin) {
        std::fclose(opened.stream);
    }
    return reading.failureReason;
}

std::string Plural(std::uint64_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string SpanText(ImageSpan span) {
    return HexAddress(span.start) + ":" + HexAddress(span.end);
}

std::optional<std::uint32_t> ValueOrReport(const std::string& name, const Checksummer& checksummer,
                                           const FirmwareOptions& options) {
    const auto value = checksummer.Value(options.pad);
    if (!value) {
        Report(name, Plural(checksummer.Length(), "byte") +
                         " do not make whole 32-bit words: say how the firmware pads the last "
                         "word with --pad BYTE (for instance --pad FF)");
    }
    return value;
}

std::array<std::uint8_t, 4> StoredBytes(std::uint32_t value, bool littleEndian) {
    std::array<std::uint8_t, 4> bytes;
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (littleEndian ? 8 * i : 24 - 8 * i));
    }
    return bytes;
}

// Writes -o OUT: the input with the checksum stored; "" when done, else the reason.
std::string Insert(const std::string& name, const std::string& input, const MemoryImage& image,
                   ImageSpan span, std::uint32_t value, const FirmwareOptions& options) {
    const std::uint64_t address = options.insert->atEnd ? image.End() : options.insert->address;
    const std::uint64_t slotEnd = address + 4;
    if (span.start < span.end && address < span.end && span.start < slotEnd) {
        return "the checksum's 4 bytes at " + HexAddress(address) +
               " would lie inside the checksummed span " + SpanText(span);
    }
    if (options.Format() != InputFormat::kBinary && slotEnd > k4GiB) {
        return "the checksum's 4 bytes at " + HexAddress(address) + " would pass 4 GiB";
    }
    const std::string& out = *options.output;
    if (out == name || SameFile(out, name)) {
        return "-o names the input file: write the result to another file";
    }
    const Insertion insertion{address, StoredBytes(value, options.littleEndian.value_or(false)),
                              options.Fill()};
    const std::string problem = WriteFileWhole(out, [&](std::FILE* stream) {
        if (options.Format() == InputFormat::kBinary) {
            return WriteBinaryWithChecksum(stream, input, insertion);
        }
        const auto format = options.Format() == InputFormat::kIntelHex ? RecordFormat::kIntelHex
                                                                       : RecordFormat::kSrec;
        return WriteRecordsWithChecksum(stream, input, format, image, insertion);
    });
    return problem.empty() ? "" : out + ": " + problem;
}

// For --expect: a verdict line for an input that gave no value.
void NoVerdict(const std::string& name, const Options& options, std::string_view why) {
    if (options.expected) {
        PrintOut(ShownName(name) + ": FAILED" + std::string(why) + "\n");
    }
}

// Prints what the options ask for an input: its checksum line, its related checksums, or the
// verdict on the expected value. Returns false when the expected value did not match.
bool Conclude(const std::string& name, std::uint32_t value, const Checksummer& checksummer,
              const Options& options) {
    if (options.related) {
        PrintRelated(checksummer.Related(), "  " + ShownName(name));
        return true;
    }
    if (!options.expected) {
        PrintOut(FormatChecksumLine(value, name, options.tag) + "\n");
        return true;
    }
    if (value == *options.expected) {
        PrintOut(ShownName(name) + ": OK\n");
        return true;
    }
    PrintOut(ShownName(name) + ": FAILED\n");
    Report(name, options.stm32
                     ? "computed " + FormatChecksum(value) + " over STM32 words, expected " +
                           FormatChecksum(*options.expected)
                     : ExplainMismatch(checksummer.Related(), *options.expected));
    return false;
}

// The related checksums are kept when they are printed or explain a mismatch.
Checksummer MakeChecksummer(const Options& options) {
    return Checksummer(options.stm32, options.related || (options.expected && !options.stm32));
}

bool ChecksumImage(const std::string& name, const Options& options) {
    const WholeFile file = ReadWholeFile(name);
    if (!file.error.empty()) {
        Report(name, file.error);
        NoVerdict(name, options, " open or read");
        return false;
    }
    MemoryImage image;
    if (options.Format() == InputFormat::kBinary) {
        image.Write(0, std::span(reinterpret_cast<const std::uint8_t*>(file.bytes.data()),
                                 file.bytes.size()));
    } else {
        auto read = ReadRecordImage(file.bytes, options.Format() == InputFormat::kIntelHex
                                                    ? RecordFormat::kIntelHex
                                                    : RecordFormat::kSrec);
        if (const auto* error = std::get_if<RecordFileError>(&read)) {
            Report(name + ":" + std::to_string(error->line), error->message);
            NoVerdict(name, options, " open or read");
            return false;
        }
        image = std::move(std::get<MemoryImage>(read));
    }
    const ImageSpan span = SelectSpan(image, options.range);
    Checksummer checksummer = MakeChecksummer(options);
    const FillReport filled = ChecksumSpan(image, span, options.Fill(), checksummer);
    const auto value = ValueOrReport(name, checksummer, options);
    if (!value) {
        NoVerdict(name, options, "");
        return false;
    }
    if (filled.filled != 0) {
        char fill[4];
        std::snprintf(fill, sizeof fill, "%02X", options.Fill());
        Report(name, "span " + SpanText(span) + ": filled " + Plural(filled.gaps, "gap") + ", " +
                         Plural(filled.filled, "byte") + " of " + fill);
    }
    if (options.insert) {
        if (const std::string problem = Insert(name, file.bytes, image, span, *value, options);
            !problem.empty()) {
            Report(name, problem);
            return false;
        }
    }
    return Conclude(name, *value, checksummer, options);
}

bool ChecksumWords(const std::string& name, const Options& options) {
    Checksummer checksummer = MakeChecksummer(options);
    if (const std::string error = ChecksumStream(name, checksummer); !error.empty()) {
        Report(name, error);
        NoVerdict(name, options, " open or read");
        return false;
    }
    const auto value = ValueOrReport(name, checksummer, options);
    if (!value) {
        NoVerdict(name, options, "");
        return false;
    }
    return Conclude(name, *value, checksummer, options);
}

}  // namespace

int ChecksumFirmware(const Options& options) {
    bool allDone = true;
    for (const std::string& name : options.files) {
        const bool done =
            options.UsesImage() ? ChecksumImage(name, options) : ChecksumWords(name, options);
        allDone = allDone && done;
    }
    return allDone ? 0 : 1;
}
