#pragma once

// How quilmar-crc ends, as scripts read it.
enum class ExitStatus {
    kOk = 0,      // every checksum printed; with --check and --expect, every one matched
    kFailed = 1,  // an input could not be read, did not match, or its output not written
    kUsage = 2,   // the arguments, or the hex digits of --hex, were refused
};

// The status of a run over several inputs: a failure of any one of them stays.
inline ExitStatus Worse(ExitStatus first, ExitStatus second) {
    return static_cast<int>(first) > static_cast<int>(second) ? first : second;
}

inline ExitStatus OkIf(bool done) {
    return done ? ExitStatus::kOk : ExitStatus::kFailed;
}
