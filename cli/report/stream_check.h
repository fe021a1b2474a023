#pragma once

#include <optional>
#include <string>

#include "cli/report/verdict.h"
#include "formats/ts_report.h"

// What checking one transport stream found: the report, or why there is none.
struct StreamCheck {
    std::string name;
    std::string problem;                     // why there is no report
    Outcome failure = Outcome::kUnreadable;  // without a report: kUnreadable or kNotAStream
    std::optional<StreamReport> report;

    // Whether every section that carries a CRC verified (and, when strict, none was incomplete
    // and no check of priority 1 failed).
    bool Passed(bool strict) const;
};
