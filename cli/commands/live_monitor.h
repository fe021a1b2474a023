#pragma once

#include "cli/options/exit_status.h"
#include "cli/options/options.h"

// quilmar-crc --ts URL: watches a live stream as it arrives, with a line per interval and the
// events, then prints the report a file of the same packets would have.

// Whether the options name a live stream rather than files.
bool WatchesLiveStream(const Options& options);

ExitStatus WatchLiveStream(const Options& options);
