#pragma once

#include <cstdint>
#include <optional>
#include <string>

// One file of the results window, from its listing to its verdict.

// Most urgent first: the order in which a run's rows are shown once it ends.
enum class RowStatus {
    kFailed,      // the computed checksum is not the listed one
    kUnreadable,  // the file or folder could not be read; detail holds the system's reason
    kMissing,     // listed, but not there
    kNotInList,   // in the list's folder, but not named by the list
    kSkipped,     // not read, and detail says why
    kStopped,     // the user stopped the run before its turn
    kWaiting,     // not computed yet
    kOk,          // computed, and the listed checksum
    kComputed,    // computed, with nothing to compare it with
};

struct ResultRow {
    // As shown: relative to the folder or to the common parent, '\' between folders.
    std::string name{};
    std::string path{};      // the full path it is read from
    std::int64_t size = -1;  // -1 while unknown
    std::optional<std::uint32_t> crc{};
    std::optional<std::uint32_t> listed{};  // the checksum the list gives for it
    RowStatus status = RowStatus::kWaiting;
    std::string detail{};  // the system's reason, why it was skipped, or what the listed value is
    std::string kind{};    // what the file is when it is more than bytes; empty otherwise
    bool hiddenOrSystem = false;
};
