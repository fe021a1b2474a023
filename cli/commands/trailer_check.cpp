#include "cli/commands/trailer_check.h"

#include "cli/input/named_input.h"
#include "cli/report/mismatch_explanation.h"
#include "cli/report/output.h"
#include "cli/report/verdict.h"
#include "core/crc32.h"
#include "core/related_checksums.h"
#include "formats/trailer_split.h"

namespace {

bool CheckTrailer(const std::string& name, bool littleEndian) {
    TrailerSplit split;
    const InputReading reading = FeedInput(name, split);
    if (!reading.error.empty()) {
        ReportProblem(name, reading.error);
        PrintOut(VerdictLine(name, {Outcome::kUnreadable, {}}));
        return false;
    }
    if (!split.Whole()) {
        ReportProblem(name, Counted(split.Held(), "byte", "bytes") +
                                ": too short to hold a 4-byte checksum at its end");
        PrintOut(VerdictLine(name, {Outcome::kTooShort, {}}));
        return false;
    }
    const RelatedChecksums sums = split.Sums();
    const std::uint32_t computed = sums.Of(RelatedModel::kMpeg2);
    const std::uint32_t stored = split.Stored(littleEndian);
    if (computed == stored) {
        PrintOut(VerdictLine(name, {Outcome::kOk, {}}));
        return true;
    }
    PrintOut(VerdictLine(name, {Outcome::kFailed, "computed " + FormatChecksum(computed) +
                                                      ", stored " + FormatChecksum(stored)}));
    ReportProblem(name, ExplainMismatch(sums, stored));
    return false;
}

}  // namespace

ExitStatus CheckTrailers(const Options& options) {
    bool allMatched = true;
    for (const std::string& name : options.files) {
        allMatched = CheckTrailer(name, options.trailerLittleEndian) && allMatched;
    }
    return OkIf(allMatched);
}
