#pragma once

#include <string>

#include "cli/report/stream_check.h"

// The report of one stream as lines of text: the packets found, a table of the sections per PID
// and table, what went wrong on each PID, the bad sections, and a last line "NAME: OK" or
// "NAME: FAILED" with the counts.
std::string TsTextReport(const StreamCheck& check, bool strict);
