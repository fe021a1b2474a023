#pragma once

#include "cli/options.h"

// quilmar-crc with the firmware image options: for each file, the value they select (the
// STM32 word order, a record file's memory image, a range and fill) printed as a checksum line,
// as related checksums or as a verdict on --expect; with --insert, the output file written.
// Problems with a file are reported on standard error and the others still done. Returns the
// exit status: 0 when every file was done (and matched), else 1.
int ChecksumFirmware(const Options& options);
