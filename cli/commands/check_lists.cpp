#include "cli/commands/check_lists.h"

#include <cstdio>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "cli/commands/input_checksum.h"
#include "cli/input/checksummer.h"
#include "cli/input/small_files_ahead.h"
#include "cli/report/mismatch_explanation.h"
#include "cli/report/output.h"
#include "cli/report/verdict.h"
#include "core/related_checksums.h"
#include "formats/checksum_list.h"
#include "runtime/opened_input.h"

namespace {

struct Tally {
    int listed = 0;
    int verified = 0;
    int malformed = 0;
    int unreadable = 0;
    int mismatched = 0;
};

struct ListReading {
    const Options& options;
    bool listIsStdin;
    Tally tally;
};

// Prints a line of results unless --status keeps everything quiet.
void PrintResult(const ListReading& reading, const std::string& name, Outcome outcome) {
    if (!reading.options.status) {
        PrintOut(VerdictLine(name, {outcome, {}}));
    }
}

// A listed file's checksum and, when it came in the same pass, its related checksums.
struct ListedChecksum {
    InputReading reading;
    std::uint32_t crc = 0;
    std::optional<RelatedChecksums> related;
};

// Standard input cannot be read a second time to explain a mismatch, so it gives every related
// checksum in its one pass; a file gives the plain checksum, which is all that a match needs.
// ahead: the file's reading when it was read ahead.
ListedChecksum ChecksumOfListedFile(const ListReading& reading, const std::string& name,
                                    const std::optional<FileChecksum>& ahead) {
    if (ahead) {
        return {ahead->reading, *ahead->checksummer.Value(std::nullopt), std::nullopt};
    }
    if (name == "-" && reading.listIsStdin) {
        return {{"standard input holds the list itself", false}, 0, std::nullopt};
    }
    const bool related = name == "-";
    Checksummer checksummer(false, related);
    ListedChecksum listed{FeedInput(name, checksummer), *checksummer.Value(std::nullopt), {}};
    if (related) {
        listed.related = checksummer.Related();
    }
    return listed;
}

// Every related checksum of a file, read again.
std::pair<InputReading, RelatedChecksums> RelatedChecksumsOf(const std::string& name) {
    Checksummer checksummer(false, true);
    InputReading reading = FeedInput(name, checksummer);
    return {reading, checksummer.Related()};
}

// Says on standard error which related checksum the listed one is, if any; a file is read
// again for its related checksums.
void ExplainMismatch(const ListedChecksum& actual, const ChecksumLine& listed) {
    if (actual.related) {
        ReportProblem(listed.name, ExplainMismatch(*actual.related, listed.crc));
        return;
    }
    const auto [again, sums] = RelatedChecksumsOf(listed.name);
    if (again.error.empty() && sums.Of(RelatedModel::kMpeg2) == actual.crc) {
        ReportProblem(listed.name, ExplainMismatch(sums, listed.crc));
        return;
    }
    ReportProblem(listed.name, ComputedExpected(actual.crc, listed.crc) +
                                   (again.error.empty()
                                        ? "; the file changed while it was checked"
                                        : "; reading it again for its related checksums failed: " +
                                              again.error));
}

void CheckListedFile(ListReading& reading, const ChecksumLine& listed,
                     const std::optional<FileChecksum>& ahead) {
    const ListedChecksum actual = ChecksumOfListedFile(reading, listed.name, ahead);
    if (actual.reading.notFound && reading.options.ignoreMissing) {
        return;
    }
    if (!actual.reading.error.empty()) {
        ReportProblem(listed.name, actual.reading.error);
        PrintResult(reading, listed.name, Outcome::kUnreadable);
        ++reading.tally.unreadable;
        return;
    }
    ++reading.tally.verified;
    if (actual.crc != listed.crc) {
        PrintResult(reading, listed.name, Outcome::kFailed);
        if (!reading.options.status) {
            ExplainMismatch(actual, listed);
        }
        ++reading.tally.mismatched;
    } else if (!reading.options.quiet) {
        PrintResult(reading, listed.name, Outcome::kOk);
    }
}

// Appends the list's next properly formatted line to listed, counting those that are not; false
// at the list's end.
bool NextListedFile(ListLineReader& lines, ListReading& reading,
                    std::vector<ChecksumLine>& listed) {
    while (const std::optional<ListLine> line = lines.Next()) {
        if (std::optional<ChecksumLine> file = ListedFile(*line)) {
            ++reading.tally.listed;
            listed.push_back(std::move(*file));
            return true;
        }
        ++reading.tally.malformed;
    }
    return false;
}

// Reports what went wrong in one list; returns true when nothing did.
bool ReportTally(const std::string& listName, const Tally& tally, const Options& options) {
    if (tally.malformed > 0 && !options.status) {
        ReportProblem(listName,
                      Counted(tally.malformed, "line is", "lines are") + " improperly formatted");
    }
    if (tally.listed == 0) {
        ReportProblem(listName, "no properly formatted checksum lines found");
    } else if (tally.verified == 0 && tally.unreadable == 0) {
        ReportProblem(listName, "no file was verified");
    }
    if (tally.unreadable > 0 && !options.status) {
        ReportMessage("WARNING: " + Counted(tally.unreadable, "listed file", "listed files") +
                      " could not be read");
    }
    if (tally.mismatched > 0 && !options.status) {
        ReportMessage(
            "WARNING: " + Counted(tally.mismatched, "computed checksum", "computed checksums") +
            " did NOT match");
    }
    return tally.verified > 0 && tally.malformed == 0 && tally.unreadable == 0 &&
           tally.mismatched == 0;
}

bool CheckList(const std::string& name, const Options& options) {
    const bool isStdin = name == "-";
    const std::string shownName = isStdin ? "standard input" : name;
    OpenedInput opened = isStdin ? OpenedInput::StandardInput() : OpenedInput(name);
    if (!opened.IsOpen()) {
        ReportProblem(shownName, opened.FailureReason());
        return false;
    }
    ListReading reading{options, isStdin, {}};
    ListLineReader lines([&opened](std::span<std::uint8_t> destination) {
        OpenedInput::Reading reading = opened.Read(destination);
        return ListChunk{reading.count, std::move(reading.failureReason)};
    });
    SmallFilesAhead ahead{Checksummer(false)};
    for (bool more = true; more;) {
        std::vector<ChecksumLine> listed;
        std::vector<std::string> names;
        // The names held at once are no longer than one longest line, as the list's memory is.
        std::size_t held = 0;
        while (names.size() < ahead.Window() && held < kMaxListLine &&
               (more = NextListedFile(lines, reading, listed))) {
            names.push_back(listed.back().name);
            held += names.back().size();
        }
        const std::vector<std::optional<FileChecksum>> read = ahead.Read(names);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            CheckListedFile(reading, listed[i], read[i]);
        }
    }
    if (!lines.Error().empty()) {
        ReportProblem(shownName, lines.Error());
        return false;
    }
    return ReportTally(shownName, reading.tally, options);
}

}  // namespace

bool CheckLists(const Options& options) {
    bool allMatched = true;
    for (const std::string& list : options.files) {
        allMatched = CheckList(list, options) && allMatched;
    }
    return allMatched;
}
