#pragma once

#include "cli/options/exit_status.h"
#include "cli/options/options.h"

// --identify: reads every sample (each file, and the bytes of each --hex), tries every model
// and layout of core/crc_identify.h on them and prints each combination that fits them all,
// then how many were tried. kOk when something fits, kFailed when nothing does or a sample
// could not be read or is too short, kUsage for hex digits that --hex refuses.
ExitStatus IdentifyCrcOfSamples(const Options& options);
