#pragma once

#include "cli/options/exit_status.h"
#include "cli/options/options.h"

// --trailer be|le: checks each file whose last 4 bytes hold the CRC-32/MPEG-2 of the bytes
// before them, stored big- or little-endian (what --insert end writes). Prints "NAME: OK" or
// "NAME: FAILED (computed X, stored Y)" and explains a failure on standard error as --expect
// does. kOk only when every file matched.
ExitStatus CheckTrailers(const Options& options);
