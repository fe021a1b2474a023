#pragma once

#include <optional>
#include <string>

// The last word on one input, which every command prints the same way.

enum class Outcome {
    kOk,
    kFailed,      // judged, and found wrong
    kUnreadable,  // could not be opened or read
    kTooShort,    // too short to hold what it is judged by
    kNotAStream,  // holds no transport stream
};

struct Verdict {
    Outcome outcome = Outcome::kFailed;
    std::string reason;  // what the line says in parentheses; may be empty

    bool Passed() const { return outcome == Outcome::kOk; }
};

// The verdict's line, with its line break: "NAME: " for a named input (as ShownName writes it),
// nothing for bytes given on the command line; then "OK" or "FAILED"; then the reason in
// parentheses, or without one what kept the input from being judged ("FAILED open or read",
// "FAILED too short").
std::string VerdictLine(const std::optional<std::string>& name, const Verdict& verdict);
