#pragma once

#include "cli/exit_status.h"
#include "cli/options.h"

// quilmar-crc --ts: the CRC of every table section in each transport stream the options name.

ExitStatus CheckTransportStreams(const Options& options);
