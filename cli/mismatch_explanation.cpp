#include "cli/mismatch_explanation.h"

#include <optional>

#include "core/crc32.h"

std::string ExplainMismatch(const RelatedChecksums& sums, std::uint32_t expected) {
    const std::string values = "computed " + FormatChecksum(sums.Of(RelatedModel::kMpeg2)) +
                               ", expected " + FormatChecksum(expected);
    const std::optional<RelatedModel> match = RelatedModelMatching(sums, expected);
    if (!match) {
        return values + ", which matches no related checksum";
    }
    return values + ", which is its " + std::string(RelatedModelName(*match));
}
