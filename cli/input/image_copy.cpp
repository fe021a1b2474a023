#include "cli/input/image_copy.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "cli/report/output.h"
#include "formats/checksum_line.h"
#include "formats/record_file_writer.h"
#include "runtime/console_text.h"

namespace {

bool ToStandardOutput(const FirmwareOptions& options) {
    return *options.output == "-";
}

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// What OUT is told when the checksum cannot be stored, "OUT: REASON", or "" when it was.
std::string OutProblem(const FirmwareOptions& options, const std::string& problem) {
    return problem.empty() ? "" : ShownName(*options.output) + ": " + problem;
}

// The checksum's bytes that fall on a binary's own bytes, those before its end.
std::span<const std::uint8_t> HeldBytes(const Insertion& insertion, std::uint64_t end) {
    const std::uint64_t held = end > insertion.address ? end - insertion.address : 0;
    return std::span(insertion.bytes)
        .first(static_cast<std::size_t>(std::min<std::uint64_t>(held, insertion.bytes.size())));
}

// A binary that was copied to OUT as it was read.
std::string FinishBinaryCopy(WholeFileWriter& copy, std::uint64_t end, const InsertionPlan& plan) {
    if (const auto held = HeldBytes(plan.insertion, end); !held.empty()) {
        copy.WriteAt(plan.insertion.address, held);
    }
    ForEachAddedPiece(
        plan, [&](std::uint64_t, std::span<const std::uint8_t> bytes) { copy.Write(bytes); });
    return copy.Commit();
}

// Prints a chunk of a binary that starts at offset, the held bytes over their place.
void PrintOver(std::span<const std::uint8_t> chunk, std::uint64_t offset, std::uint64_t address,
               std::span<const std::uint8_t> held) {
    const std::uint64_t end = offset + chunk.size();
    const auto first = static_cast<std::size_t>(std::clamp(address, offset, end) - offset);
    const auto last =
        static_cast<std::size_t>(std::clamp(address + held.size(), offset, end) - offset);
    if (first == last) {
        PrintBytesOut(chunk);
        return;
    }
    PrintBytesOut(chunk.first(first));
    PrintBytesOut(held.subspan(static_cast<std::size_t>(offset + first - address), last - first));
    PrintBytesOut(chunk.subspan(last));
}

// A binary printed from a second reading.
std::string PrintBinaryCopy(const SecondReading& again, std::uint64_t end,
                            const InsertionPlan& plan) {
    SetStdoutBinary();
    const std::span<const std::uint8_t> held = HeldBytes(plan.insertion, end);
    std::uint64_t offset = 0;
    const std::string failure = again.Replay([&](std::span<const std::uint8_t> chunk) {
        PrintOver(chunk, offset, plan.insertion.address, held);
        offset += chunk.size();
        return true;
    });
    if (failure.empty()) {
        ForEachAddedPiece(
            plan, [](std::uint64_t, std::span<const std::uint8_t> bytes) { PrintBytesOut(bytes); });
    }
    return failure;
}

// A record file written again from its image, which takes the checksum's bytes first where it
// holds their addresses.
std::string WriteRecordCopy(ImageInput& input, RecordFormat format, const InsertionPlan& plan,
                            const FirmwareOptions& options) {
    input.image.Replace(plan.insertion.address, plan.insertion.bytes);
    std::string failure;
    const TextSource layout = [&](const std::function<bool(std::string_view)>& take) {
        failure = input.again->Replay(
            [&](std::span<const std::uint8_t> bytes) { return take(AsText(bytes)); });
    };
    if (ToStandardOutput(options)) {
        SetStdoutBinary();
        std::string problem = WriteRecordFile(layout, format, input.image, plan,
                                              [](std::string_view written) { PrintOut(written); });
        return failure.empty() ? OutProblem(options, problem) : failure;
    }
    WholeFileWriter out(*options.output);
    std::string problem = out.Failure();
    if (problem.empty()) {
        problem = WriteRecordFile(layout, format, input.image, plan,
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

// The place of the checksum in an ELF file: at a load address, or at a symbol's.
std::variant<ElfPlace, std::string> PlaceInElf(const ImageInput& input, const InsertAt& insert) {
    if (!insert.symbol.empty()) {
        return ElfPlaceOfSymbol(input.elfFile, *input.elf, insert.symbol);
    }
    return ElfPlaceOfAddress(*input.elf, insert.atEnd ? input.end : insert.address);
}

// An ELF file written again from its bytes with the checksum's over the file offset that holds
// its address; the plan adds no addresses.
std::string WriteElfCopy(ImageInput& input, const InsertionPlan& plan,
                         const FirmwareOptions& options) {
    const auto place = std::get<ElfPlace>(ElfPlaceOfAddress(*input.elf, plan.insertion.address));
    std::copy(plan.insertion.bytes.begin(), plan.insertion.bytes.end(),
              input.elfFile.begin() + static_cast<std::ptrdiff_t>(place.offset));
    if (ToStandardOutput(options)) {
        SetStdoutBinary();
        PrintOut(AsText(input.elfFile));
        return "";
    }
    WholeFileWriter out(*options.output);
    out.Write(input.elfFile);
    return OutProblem(options, out.Commit());
}

}  // namespace

std::variant<InsertionPlan, std::string> PlanCopy(const std::string& name, const ImageInput& input,
                                                  std::uint32_t value,
                                                  const FirmwareOptions& options) {
    std::uint64_t address = options.insert->atEnd ? input.end : options.insert->address;
    if (input.elf) {
        const auto place = PlaceInElf(input, *options.insert);
        if (const auto* problem = std::get_if<std::string>(&place)) {
            return *problem;
        }
        address = std::get<ElfPlace>(place).physical;
    }
    const bool inRecords = options.Records().has_value() || input.elf.has_value();
    if (std::string problem = InsertionProblem(input.span, address, inRecords); !problem.empty()) {
        return problem;
    }
    const std::string& out = *options.output;
    if (!ToStandardOutput(options) && (out == name || SameFile(out, name))) {
        return std::string("-o names the input file: write the result to another file");
    }
    const Insertion insertion{address, StoredBytes(value, options.littleEndian.value_or(false)),
                              inRecords ? options.fill : options.Fill()};
    if (input.elf) {
        return InsertionPlan{insertion, {}};
    }
    return inRecords ? PlanInsertion(insertion, input.image) : PlanInsertion(insertion, input.end);
}

std::string WriteCopy(ImageInput& input, const InsertionPlan& plan,
                      const FirmwareOptions& options) {
    if (const std::optional<RecordFormat> format = options.Records()) {
        return WriteRecordCopy(input, *format, plan, options);
    }
    if (input.elf) {
        return WriteElfCopy(input, plan, options);
    }
    if (input.copy) {
        return OutProblem(options, FinishBinaryCopy(*input.copy, input.end, plan));
    }
    return PrintBinaryCopy(*input.again, input.end, plan);
}
