#pragma once

#include <nlohmann/json.hpp>

#include "formats/ts_check_report.h"

// The checks of TR 101 290 and the rates of a stream as the members of its JSON object (their
// fields are listed in the README): times in seconds, rates in bits per second.

// A time in seconds, to the microsecond so that it reads as the text's.
double CheckSeconds(Ticks time);

nlohmann::ordered_json CheckJson(const CheckResult& check);
nlohmann::ordered_json PidJson(const PidSummary& pid);
nlohmann::ordered_json TimingJson(const StreamTiming& timing);
