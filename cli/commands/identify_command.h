#pragma once

#include "cli/options/exit_status.h"
#include "cli/options/options.h"

// --identify: reads every sample (each file, and the bytes of each --hex), tries every model
// and layout of core/crc_identify.h on them and prints each combination that fits them all,
// then the models that core/crc_solve.h solves for in those layouts, then how many of each
// were tried (or one JSON document of it all with --json). kOk when a catalogue model fits or a
// solved one is pinned down, kFailed when none is (standard error says what the samples lack)
// or a sample could not be read or is too short, kUsage for hex digits that --hex refuses.
ExitStatus IdentifyCrcOfSamples(const Options& options);
