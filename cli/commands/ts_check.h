#pragma once

#include "cli/options/exit_status.h"
#include "cli/options/options.h"

// quilmar-crc --ts: the CRC of every table section in each transport stream the options name.

ExitStatus CheckTransportStreams(const Options& options);
