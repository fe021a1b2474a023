#pragma once

#include <string>

#include "formats/ts_check_report.h"

// The checks of TR 101 290 and the rates of a stream as lines of text, and the texts of times
// and rates that the JSON report shares.

// The block that follows the sections table: a line per check by priority, its count and its
// first occurrence; then a row per PID and a line of the stream's duration and bitrates.
std::string CheckBlock(const CheckReport& report);

// A time in seconds to the millisecond: "00:00:12.480" for a time of the stream, "1.204 s" for
// an interval; a limit as short as it can be said: "0.5 s".
std::string StreamTimeText(Ticks time);
std::string SecondsText(Ticks interval);
std::string LimitText(Ticks limit);
