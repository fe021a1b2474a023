#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/related_checksums.h"

// "computed 376E6E7, expected E7E67603", with what the value was computed over between them
// when over is not empty ("computed 1 over STM32 words, expected 2"). Values are written as the
// Checker shows them.
std::string ComputedExpected(std::uint32_t computed, std::uint32_t expected,
                             std::string_view over = {});

// What a stored or expected value is instead of the checksum: "which is its CRC-32/MPEG-2 bytes
// reversed" for the related checksum it matches, "which matches no related checksum" for none.
std::string RelatedMatchText(std::optional<RelatedModel> match);

// Why a checksum did not match, for standard error after "NAME: ": "computed 376E6E7,
// expected E7E67603, which is its CRC-32/MPEG-2 bytes reversed", or "..., which matches no
// related checksum".
std::string ExplainMismatch(const RelatedChecksums& sums, std::uint32_t expected);
