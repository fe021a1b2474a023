#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "cli/input/checksummer.h"
#include "cli/input/named_input.h"
#include "cli/options/exit_status.h"
#include "cli/options/options.h"

// quilmar-crc's one path for every input: read it (streamed whole, or as the firmware image
// options select), checksum it, then conclude as the options ask (cli/conclusion.h). An input
// that cannot be read is reported and the next one taken.

// The files of the options, "-" being standard input.
ExitStatus ChecksumFiles(const Options& options);

// The bytes that --hex spells.
ExitStatus ChecksumHexBytes(const Options& options, std::span<const std::uint8_t> bytes);
