#pragma once

#include <string>
#include <string_view>

#include "core/crc_identify.h"
#include "core/crc_solve.h"

// --identify --json: the catalogue's fits and the solved ones in one document, each model in
// the catalogue's parameters with the layout it was found in, then the counts and what the
// samples lack, missing (null when empty).
std::string IdentificationJson(const CrcIdentification& catalogue, const CrcSolution& solved,
                               std::string_view missing);
