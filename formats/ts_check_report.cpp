#include "formats/ts_check_report.h"

namespace {

struct NamedCheck {
    std::string_view name;
    int priority;
};

// In the order of CheckId.
constexpr NamedCheck kChecks[kCheckCount] = {
    {"TS_sync_loss", 1},
    {"Sync_byte_error", 1},
    {"PAT_error_2", 1},
    {"Continuity_count_error", 1},
    {"PMT_error_2", 1},
    {"PID_error", 1},
    {"Transport_error", 2},
    {"CRC_error", 2},
    {"PCR_repetition_error", 2},
    {"PCR_discontinuity_indicator_error", 2},
    {"PCR_accuracy_error", 2},
    {"PTS_error", 2},
    {"CAT_error", 2},
    {"SI_repetition_error", 3},
    {"Unreferenced_PID", 3},
};

}  // namespace

std::string_view CheckName(CheckId id) {
    return kChecks[static_cast<std::size_t>(id)].name;
}

int CheckPriority(CheckId id) {
    return kChecks[static_cast<std::size_t>(id)].priority;
}

std::uint64_t CheckReport::PriorityOneErrors() const {
    std::uint64_t errors = 0;
    for (const CheckResult& check : checks) {
        if (CheckPriority(check.id) == 1) {
            errors += check.count;
        }
    }
    return errors;
}
