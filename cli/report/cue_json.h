#pragma once

#include <nlohmann/json.hpp>

#include "formats/scte35_cue.h"

// The fields of a decoded SCTE-35 cue as JSON, named as SCTE-35 names them and in the order of
// its text; the caller puts where the cue was (PID, packet, stream time) before them. Fields
// the cue does not reach are left out; "problem" is null for a cue read whole. Splice times have
// pts_adjustment added; every time is a count of the 90 kHz clock ("splice_time") with its time
// as text beside it ("splice_time_text").
nlohmann::ordered_json CueJson(const SpliceInfo& cue);
