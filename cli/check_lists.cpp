#include "cli/check_lists.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/checksum_line.h"
#include "cli/list_lines.h"
#include "cli/mismatch_explanation.h"
#include "cli/output.h"
#include "cli/stream_checksum.h"
#include "core/crc32.h"
#include "core/related_checksums.h"
#include "runtime/console_text.h"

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
void PrintResult(const ListReading& reading, const std::string& name, std::string_view verdict) {
    if (!reading.options.status) {
        PrintOut(ShownName(name) + ": " + std::string(verdict) + "\n");
    }
}

// A listed file's checksum and, when it came in the same pass, its related checksums.
struct ListedChecksum {
    StreamChecksum checksum;
    std::optional<RelatedChecksums> related;
};

// Standard input cannot be read a second time to explain a mismatch, so it gives every related
// checksum in its one pass; a file gives the plain checksum, which is all that a match needs.
ListedChecksum ChecksumOfListedFile(const ListReading& reading, const std::string& name) {
    if (name != "-") {
        return {ChecksumOfFile(name), std::nullopt};
    }
    if (reading.listIsStdin) {
        return {{0, "standard input holds the list itself", false}, std::nullopt};
    }
    const StreamRelatedChecksums all = RelatedChecksumsOfFile(name);
    return {{all.sums.Of(RelatedModel::kMpeg2), all.error, all.notFound}, all.sums};
}

// Says on standard error which related checksum the listed one is, if any; a file is read
// again for its related checksums.
void ExplainMismatch(const ListedChecksum& actual, const ChecksumLine& listed) {
    const std::string prefix = "quilmar-crc: " + listed.name + ": ";
    if (actual.related) {
        PrintErr(prefix + ExplainMismatch(*actual.related, listed.crc) + "\n");
        return;
    }
    const StreamRelatedChecksums again = RelatedChecksumsOfFile(listed.name);
    if (again.error.empty() && again.sums.Of(RelatedModel::kMpeg2) == actual.checksum.crc) {
        PrintErr(prefix + ExplainMismatch(again.sums, listed.crc) + "\n");
        return;
    }
    const std::string values = "computed " + FormatChecksum(actual.checksum.crc) + ", expected " +
                               FormatChecksum(listed.crc);
    PrintErr(prefix + values +
             (again.error.empty()
                  ? "; the file changed while it was checked\n"
                  : "; reading it again for its related checksums failed: " + again.error + "\n"));
}

void CheckListedFile(ListReading& reading, const ChecksumLine& listed) {
    const ListedChecksum actual = ChecksumOfListedFile(reading, listed.name);
    if (actual.checksum.notFound && reading.options.ignoreMissing) {
        return;
    }
    if (!actual.checksum.error.empty()) {
        PrintErr("quilmar-crc: " + listed.name + ": " + actual.checksum.error + "\n");
        PrintResult(reading, listed.name, "FAILED open or read");
        ++reading.tally.unreadable;
        return;
    }
    ++reading.tally.verified;
    if (actual.checksum.crc != listed.crc) {
        PrintResult(reading, listed.name, "FAILED");
        if (!reading.options.status) {
            ExplainMismatch(actual, listed);
        }
        ++reading.tally.mismatched;
    } else if (!reading.options.quiet) {
        PrintResult(reading, listed.name, "OK");
    }
}

// "1 line is", "2 lines are": the count with the words that agree with it.
std::string Count(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Reports what went wrong in one list; returns true when nothing did.
bool ReportTally(const std::string& listName, const Tally& tally, const Options& options) {
    if (tally.malformed > 0 && !options.status) {
        PrintErr("quilmar-crc: " + listName + ": " +
                 Count(tally.malformed, "line is", "lines are") + " improperly formatted\n");
    }
    if (tally.listed == 0) {
        PrintErr("quilmar-crc: " + listName + ": no properly formatted checksum lines found\n");
    } else if (tally.verified == 0 && tally.unreadable == 0) {
        PrintErr("quilmar-crc: " + listName + ": no file was verified\n");
    }
    if (tally.unreadable > 0 && !options.status) {
        PrintErr("quilmar-crc: WARNING: " + Count(tally.unreadable, "listed file", "listed files") +
                 " could not be read\n");
    }
    if (tally.mismatched > 0 && !options.status) {
        PrintErr("quilmar-crc: WARNING: " +
                 Count(tally.mismatched, "computed checksum", "computed checksums") +
                 " did NOT match\n");
    }
    return tally.verified > 0 && tally.malformed == 0 && tally.unreadable == 0 &&
           tally.mismatched == 0;
}

bool CheckList(const std::string& name, const Options& options) {
    const bool isStdin = name == "-";
    const std::string shownName = isStdin ? "standard input" : name;
    const FileForReading opened = isStdin ? FileForReading{stdin, {}, false} : OpenForReading(name);
    if (opened.stream == nullptr) {
        PrintErr("quilmar-crc: " + shownName + ": " + opened.failureReason + "\n");
        return false;
    }
    std::FILE* stream = opened.stream;
    if (isStdin) {
        SetStdinBinary();
    }
    ListReading reading{options, isStdin, {}};
    ListLineReader lines(stream);
    while (const std::optional<ListLine> line = lines.Next()) {
        const std::optional<ChecksumLine> listed =
            line->tooLong ? std::nullopt : ParseChecksumLine(line->text);
        if (!listed) {
            ++reading.tally.malformed;
            continue;
        }
        ++reading.tally.listed;
        CheckListedFile(reading, *listed);
    }
    if (!isStdin) {
        std::fclose(stream);
    }
    if (!lines.Error().empty()) {
        PrintErr("quilmar-crc: " + shownName + ": " + lines.Error() + "\n");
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
