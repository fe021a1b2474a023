#pragma once

#include "cli/options/exit_status.h"
#include "cli/options/options.h"

// quilmar-crc --section: the CRC of one table section, given as hex digits (--hex), as base64
// (--base64) or as a file that holds it.
ExitStatus CheckSection(const Options& options);
