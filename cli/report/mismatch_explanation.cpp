#include "cli/report/mismatch_explanation.h"

#include "core/crc32.h"

std::string ComputedExpected(std::uint32_t computed, std::uint32_t expected,
                             std::string_view over) {
    std::string text = "computed " + FormatChecksum(computed);
    if (!over.empty()) {
        text.append(" over ").append(over);
    }
    return text + ", expected " + FormatChecksum(expected);
}

std::string RelatedMatchText(std::optional<RelatedModel> match) {
    if (!match) {
        return "which matches no related checksum";
    }
    return "which is its " + std::string(RelatedModelName(*match));
}

std::string ExplainMismatch(const RelatedChecksums& sums, std::uint32_t expected) {
    return ComputedExpected(sums.Of(RelatedModel::kMpeg2), expected) + ", " +
           RelatedMatchText(RelatedModelMatching(sums, expected));
}
