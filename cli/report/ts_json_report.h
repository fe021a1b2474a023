#pragma once

#include <string>

#include "cli/report/stream_check.h"

// The reports of all streams as one JSON document (its fields are listed in the README), in
// pieces written as the streams are read: TsJsonStart, then TsJsonStream for each stream, first
// for the first one, then TsJsonEnd.
std::string TsJsonStart();
std::string TsJsonStream(const StreamCheck& check, bool strict, bool first);
std::string TsJsonEnd(bool anyStream, bool strict, bool allPassed);
