#pragma once

#include <string>
#include <vector>

#include "cli/report/stream_check.h"

// The reports of all streams as one JSON document (its fields are listed in the README).
std::string TsJsonReport(const std::vector<StreamCheck>& checks, bool strict);
