#include "cli/related_commands.h"

#include <cstdio>
#include <string_view>

#include "cli/checksum_line.h"
#include "cli/mismatch_explanation.h"
#include "cli/output.h"
#include "cli/stream_checksum.h"
#include "core/related_checksums.h"

namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;

RelatedChecksums RelatedChecksumsOf(std::span<const std::uint8_t> bytes) {
    RelatedChecksummer checksummer;
    checksummer.Update(bytes);
    return checksummer.Finish();
}

// Prints the verdict after prefix ("" or "NAME: ") and explains a failure; true on a match.
bool Compare(const RelatedChecksums& sums, std::uint32_t expected, const std::string& prefix,
             std::string_view explainedName) {
    if (sums.Of(RelatedModel::kMpeg2) == expected) {
        PrintOut(prefix + "OK\n");
        return true;
    }
    PrintOut(prefix + "FAILED\n");
    PrintErr("quilmar-crc: " + std::string(explainedName) + ": " + ExplainMismatch(sums, expected) +
             "\n");
    return false;
}

// Reads each file once; report(name, sums) for those that could be read. A file that could not
// is reported on standard error and, for a verdict, as "NAME: FAILED open or read". Returns
// false when one could not be read.
template <typename Report>
bool ForEachFile(const std::vector<std::string>& files, bool verdicts, Report report) {
    bool allRead = true;
    for (const std::string& name : files) {
        const StreamRelatedChecksums result = RelatedChecksumsOfFile(name);
        if (result.error.empty()) {
            report(name, result.sums);
        } else {
            PrintErr("quilmar-crc: " + name + ": " + result.error + "\n");
            if (verdicts) {
                PrintOut(ShownName(name) + ": FAILED open or read\n");
            }
            allRead = false;
        }
    }
    return allRead;
}

}  // namespace

void PrintRelated(const RelatedChecksums& sums, const std::string& suffix) {
    for (const RelatedModel model : kRelatedModels) {
        char value[9];
        std::snprintf(value, sizeof value, "%08X", static_cast<unsigned>(sums.Of(model)));
        PrintOut(std::string(value) + "  " + std::string(RelatedModelName(model)) + suffix + "\n");
    }
}

int PrintRelatedOfHex(std::span<const std::uint8_t> bytes) {
    PrintRelated(RelatedChecksumsOf(bytes), "");
    return kExitOk;
}

int PrintRelatedOfFiles(const std::vector<std::string>& files) {
    const bool allRead =
        ForEachFile(files, false, [](const std::string& name, const RelatedChecksums& sums) {
            PrintRelated(sums, "  " + ShownName(name));
        });
    return allRead ? kExitOk : kExitFailed;
}

int ExpectOfHex(std::span<const std::uint8_t> bytes, std::uint32_t expected) {
    return Compare(RelatedChecksumsOf(bytes), expected, "", "hex digits") ? kExitOk : kExitFailed;
}

int ExpectOfFiles(const std::vector<std::string>& files, std::uint32_t expected) {
    bool allMatched = true;
    const bool allRead =
        ForEachFile(files, true, [&](const std::string& name, const RelatedChecksums& sums) {
            allMatched = Compare(sums, expected, ShownName(name) + ": ", name) && allMatched;
        });
    return allRead && allMatched ? kExitOk : kExitFailed;
}
