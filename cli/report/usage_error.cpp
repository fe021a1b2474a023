#include "cli/report/usage_error.h"

#include <string>

#include "cli/report/output.h"

ExitStatus UsageError(std::string_view message) {
    ReportMessage(std::string(message) + "\nTry 'quilmar-crc --help'.");
    return ExitStatus::kUsage;
}
