#include "cli/commands/input_checksum.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "cli/commands/conclusion.h"
#include "cli/commands/region_lines.h"
#include "cli/input/image_copy.h"
#include "cli/input/image_input.h"
#include "cli/input/small_files_ahead.h"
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

// ahead: the file's reading when it was read ahead.
bool ChecksumReadableFile(const std::string& name, std::optional<FileChecksum> ahead,
                          const Options& options) {
    const InputName input{name};
    const bool rereads = !ahead && RereadsOnMismatch(name, options);
    Checksummer checksummer = ahead ? ahead->checksummer : MakeChecksummer(options, rereads);
    ImageInput read;
    if (options.UsesImage()) {
        read = ReadImageInput(name, options, checksummer);
    } else if (ahead) {
        read.problem = ahead->reading.error;
        read.subject = name;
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
    return rereads ? ConcludeByRereading(input, *value, options)
                   : Conclude(input, *value, checksummer, options);
}

// An image that does not fit into memory is that input's failure; the next one is still taken.
bool ChecksumFile(const std::string& name, std::optional<FileChecksum> ahead,
                  const Options& options) {
    try {
        return ChecksumReadableFile(name, std::move(ahead), options);
    } catch (const std::bad_alloc&) {
        ReportProblem(name, kNotEnoughMemory);
        ConcludeWithoutValue(InputName{name}, options, Outcome::kUnreadable);
        return false;
    }
}

}  // namespace

// A firmware image is read as its format says, never ahead.
ExitStatus ChecksumFiles(const Options& options) {
    SmallFilesAhead ahead(MakeChecksummer(options), options.UsesImage() ? 0 : SpareCores());
    bool allDone = true;
    for (std::span<const std::string> names = options.files; !names.empty();) {
        const std::span<const std::string> window =
            names.first(std::min(names.size(), ahead.Window()));
        std::vector<std::optional<FileChecksum>> read = ahead.Read(window);
        for (std::size_t i = 0; i < window.size(); ++i) {
            allDone = ChecksumFile(window[i], std::move(read[i]), options) && allDone;
        }
        names = names.subspan(window.size());
    }
    return OkIf(allDone);
}

ExitStatus ChecksumHexBytes(const Options& options, std::span<const std::uint8_t> bytes) {
    Checksummer checksummer = MakeChecksummer(options);
    checksummer.Update(bytes);
    const InputName input{std::nullopt};
    return OkIf(Conclude(input, *checksummer.Value(std::nullopt), checksummer, options));
}
