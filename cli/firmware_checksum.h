#pragma once

#include <string>
#include <vector>

#include "cli/firmware_options.h"

// Prints the checksum line of each file as options select it (the STM32 word order, a record
// file's memory image, a range and fill) and, with --insert, writes the output file. Problems
// with a file are reported on standard error and skipped. tagged asks for the lines that name
// the CRC (cli/checksum_line.h). Returns the exit status: 0 when every file was done, else 1.
int ChecksumFirmware(const std::vector<std::string>& files, const FirmwareOptions& options,
                     bool tagged);
