#pragma once

#include <cstdint>
#include <string>

#include "core/related_checksums.h"

// Why a checksum did not match, for standard error after "NAME: ": "computed 376E6E7,
// expected E7E67603, which is its CRC-32/MPEG-2 bytes reversed", or "..., which matches no
// related checksum". Values are written as the Checker shows them.
std::string ExplainMismatch(const RelatedChecksums& sums, std::uint32_t expected);
