#include "cli/usage_error.h"

#include <string>

#include "cli/output.h"

ExitStatus UsageError(std::string_view message) {
    ReportMessage(std::string(message) + "\nTry 'quilmar-crc --help'.");
    return ExitStatus::kUsage;
}
