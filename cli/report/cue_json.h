#pragma once

#include <nlohmann/json.hpp>

#include "formats/scte35_cue.h"

// The fields of a decoded SCTE-35 cue as JSON, in the order of its text (the README lists them):
// the caller puts where the cue was (PID, packet, stream time) before them. Splice times have
// pts_adjustment added; every time is a count of the 90 kHz clock with its time as text beside
// it.
nlohmann::ordered_json CueJson(const SpliceInfo& cue);
