#include "cli/report/verdict.h"

#include "formats/checksum_line.h"

namespace {

std::string Qualifier(Outcome outcome) {
    switch (outcome) {
        case Outcome::kUnreadable:
            return " open or read";
        case Outcome::kTooShort:
            return " too short";
        case Outcome::kOk:
        case Outcome::kFailed:
        case Outcome::kNotAStream:
            break;
    }
    return {};
}

}  // namespace

std::string VerdictLine(const std::optional<std::string>& name, const Verdict& verdict) {
    std::string line = name ? ShownName(*name) + ": " : "";
    line += verdict.Passed() ? "OK" : "FAILED";
    line += verdict.reason.empty() ? Qualifier(verdict.outcome) : " (" + verdict.reason + ")";
    return line + "\n";
}
