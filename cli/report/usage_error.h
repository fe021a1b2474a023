#pragma once

#include <string_view>

#include "cli/options/exit_status.h"

// Says what is wrong with the arguments, "quilmar-crc: MESSAGE", and where the help is, on
// standard error; returns the status of a usage error.
ExitStatus UsageError(std::string_view message);
