#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/ts_clock.h"

// What the checks of ETSI TR 101 290 found in a stream, and the rates of its PIDs: the facts a
// report prints, every time on the stream clock (from the first PCR).

enum class CheckId {
    kTsSyncLoss,
    kSyncByteError,
    kPatError2,
    kContinuityCountError,
    kPmtError2,
    kPidError,
    kTransportError,
    kCrcError,
    kPcrRepetitionError,
    kPcrDiscontinuityIndicatorError,
    kPcrAccuracyError,
    kPtsError,
    kCatError,
    kSiRepetitionError,
    kUnreferencedPid,
};
inline constexpr std::size_t kCheckCount = 15;

// The name as TR 101 290 writes it, and its priority (1 to 3).
std::string_view CheckName(CheckId id);
int CheckPriority(CheckId id);

// Whether a check could be made on this stream.
enum class Measure {
    kMeasured,
    kNoPcr,        // it needs time and the stream has no PCR: only its other parts are counted
    kNotFromFile,  // it needs a clock of its own beside the stream's
};

// Where a check first failed, and what was seen there.
struct CheckOccurrence {
    std::uint64_t packet = 0;  // the first being 0
    std::uint64_t offset = 0;  // of the packet's sync byte, or of a section's table_id
    std::optional<Ticks> time;
    std::optional<std::uint16_t> pid;  // none for a lost sync
    std::string seen;                  // "PAT interval", "continuity_counter 7 after 4"
    std::optional<Ticks> value;        // the time seen, for the checks of time
    std::string note;                  // after the value: "without discontinuity_indicator"
    bool toEnd = false;                // the interval runs to the end of the stream
    std::optional<Ticks> limit;        // the most it may be
    bool minimum = false;              // the limit is the least it may be instead
};

struct CheckResult {
    CheckId id = CheckId::kTsSyncLoss;
    std::uint64_t count = 0;
    Measure measure = Measure::kMeasured;
    std::optional<CheckOccurrence> first;
};

// One PID of the stream: what the PMTs say of it, and its rates on the stream clock.
struct PidSummary {
    std::uint16_t pid = 0;
    std::optional<std::uint8_t> streamType;  // for an elementary stream a PMT declares
    std::string what;                        // "PAT", "H.264 video", "null packets", ...
    std::uint64_t packets = 0;
    std::optional<double> averageBitrate;  // bits per second, with a stream clock
    std::optional<double> peakBitrate;     // the highest of its 1 s windows
    std::optional<Ticks> maxPcrInterval;   // for a program's PCR PID
};

struct StreamTiming {
    bool hasPcr = false;
    std::optional<Ticks> duration;       // of all the packets, at the average rate
    std::optional<double> totalBitrate;  // bits per second
    std::optional<double> netBitrate;    // without the null packets (PID 0x1FFF)
};

struct CheckReport {
    std::array<CheckResult, kCheckCount> checks;  // in the order of CheckId
    std::vector<PidSummary> pids;                 // by PID
    StreamTiming timing;

    // The errors of priority 1, which say the stream cannot be decoded.
    std::uint64_t PriorityOneErrors() const;
};
