#include "cli/mismatch_explanation.h"

#include <optional>

#include "core/crc32.h"

std::string ComputedExpected(std::uint32_t computed, std::uint32_t expected,
                             std::string_view over) {
    std::string text = "computed " + FormatChecksum(computed);
    if (!over.empty()) {
        text.append(" over ").append(over);
    }
    return text + ", expected " + FormatChecksum(expected);
}

std::string ExplainMismatch(const RelatedChecksums& sums, std::uint32_t expected) {
    const std::string values = ComputedExpected(sums.Of(RelatedModel::kMpeg2), expected);
    const std::optional<RelatedModel> match = RelatedModelMatching(sums, expected);
    if (!match) {
        return values + ", which matches no related checksum";
    }
    return values + ", which is its " + std::string(RelatedModelName(*match));
}
