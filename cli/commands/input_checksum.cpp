#include "cli/commands/input_checksum.h"

#include <cstdio>
#include <new>
#include <optional>
#include <variant>

#include "cli/commands/conclusion.h"
#include "cli/commands/region_lines.h"
#include "cli/input/image_copy.h"
#include "cli/input/image_input.h"
#include "cli/report/output.h"
#include "formats/address_text.h"

namespace {

std::optional<std::uint32_t> ValueOrReport(const InputName& input, const Checksummer& checksummer,
                                           const Options& options) {
    const auto value = checksummer.Value(options.pad);
    if (!value) {
        ReportProblem(input.Subject(),
                      Counted(checksummer.Length(), "byte", "bytes") +
                          " do not make whole 32-bit words: say how the firmware pads the last "
                          "word with --pad BYTE (for instance --pad FF)");
    }
    return value;
}

void ReportFill(const std::string& name, const ImageInput& read, std::uint8_t fill) {
    char fillText[4];
    std::snprintf(fillText, sizeof fillText, "%02X", fill);
    ReportProblem(name, "span " + SpanText(read.span) + ": filled " +
                            Counted(read.filled.gaps, "gap", "gaps") + ", " +
                            Counted(read.filled.filled, "byte", "bytes") + " of " + fillText);
}

bool ChecksumReadableFile(const std::string& name, const Options& options) {
    const InputName input{name};
    Checksummer checksummer = MakeChecksummer(options);
    ImageInput read;
    if (options.UsesImage()) {
        read = ReadImageInput(name, options, checksummer);
    } else {
        read.problem = FeedInput(name, checksummer).error;
        read.subject = name;
    }
    if (!read.problem.empty()) {
        ReportProblem(read.subject, read.problem);
        ConcludeWithoutValue(input, options, Outcome::kUnreadable);
        return false;
    }
    const std::optional<std::uint32_t> value = ValueOrReport(input, checksummer, options);
    if (!value) {
        ConcludeWithoutValue(input, options, Outcome::kFailed);
        return false;
    }
    if (read.filled.filled != 0) {
        ReportFill(name, read, options.Fill());
    }
    if (options.regions) {
        PrintRegions(read, options);
    }
    if (options.insert) {
        const auto plan = PlanCopy(name, read, *value, options);
        const auto* planned = std::get_if<InsertionPlan>(&plan);
        const std::string problem =
            planned ? WriteCopy(read, *planned, options) : std::get<std::string>(plan);
        if (!problem.empty()) {
            ReportProblem(name, problem);
            return false;
        }
    }
    return Conclude(input, *value, checksummer, options);
}

// An image that does not fit into memory is that input's failure; the next one is still taken.
bool ChecksumFile(const std::string& name, const Options& options) {
    try {
        return ChecksumReadableFile(name, options);
    } catch (const std::bad_alloc&) {
        ReportProblem(name, kNotEnoughMemory);
        ConcludeWithoutValue(InputName{name}, options, Outcome::kUnreadable);
        return false;
    }
}

}  // namespace

ExitStatus ChecksumFiles(const Options& options) {
    bool allDone = true;
    for (const std::string& name : options.files) {
        allDone = ChecksumFile(name, options) && allDone;
    }
    return OkIf(allDone);
}

ExitStatus ChecksumHexBytes(const Options& options, std::span<const std::uint8_t> bytes) {
    Checksummer checksummer = MakeChecksummer(options);
    checksummer.Update(bytes);
    const InputName input{std::nullopt};
    return OkIf(Conclude(input, *checksummer.Value(std::nullopt), checksummer, options));
}
