#pragma once

#include <optional>
#include <string>

#include "cli/exit_status.h"
#include "cli/options.h"
#include "formats/ts_report.h"

// quilmar-crc --ts: the CRC of every table section in each transport stream the options name.

// What checking one stream found: the report, or why there is none.
struct StreamCheck {
    std::string name;
    std::string problem;  // the input could not be read, or is no transport stream
    std::optional<StreamReport> report;

    // Whether every section that carries a CRC verified (and, when strict, none was incomplete).
    bool Passed(bool strict) const;
};

ExitStatus CheckTransportStreams(const Options& options);
