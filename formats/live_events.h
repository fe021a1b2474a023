#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "formats/live_counts.h"
#include "formats/live_intervals.h"

// The events of a live stream, each said once when it happens: the stream going down and up
// (or flapping), bursts of continuity errors, a change of sender or of the PAT or a PMT.

enum class LiveEventKind {
    kStreamDown,
    kStreamUp,
    kStreamFlapping,
    kContinuityBurstStart,
    kContinuityBurstEnd,
    kSenderChanged,
    kTablesChanged,
};

struct LiveEvent {
    LiveEventKind kind = LiveEventKind::kStreamDown;
    LiveTime at{};
    LiveTime outage{};                // stream_up: how long the stream was down
    std::uint64_t changes = 0;        // stream_flapping: the ups and downs in kFlapWindow
    std::vector<PidCount> pids = {};  // a burst: the continuity errors per PID, at its start those
                                      // of its first interval, at its end those of the whole burst
    std::string before = {};          // sender_changed: the sender before and the one now
    std::string after = {};
    std::string table = {};  // tables_changed: "PMT on PID 0x0100, program 1"
    bool operator==(const LiveEvent&) const = default;
};

// A stream that changes between down and up more than kFlapChanges times within kFlapWindow is
// flapping: one event says so, and the changes are not said one by one until the stream has
// kept its state for kFlapWindow.
inline constexpr LiveTime kFlapWindow = std::chrono::seconds(60);
inline constexpr std::size_t kFlapChanges = 4;

// A sender that alternates with another would otherwise make a line of every datagram.
inline constexpr LiveTime kSenderHoldoff = std::chrono::seconds(10);

class StreamWatch {
  public:
    explicit StreamWatch(LiveTime downAfter) : downAfter_(downAfter) {}

    // A datagram arrived from sender.
    std::vector<LiveEvent> Arrival(LiveTime at, const std::string& sender);

    // Time passed without a datagram until now.
    std::vector<LiveEvent> Tick(LiveTime now);

    // An interval ended with these continuity errors per PID.
    std::vector<LiveEvent> IntervalClosed(LiveTime end, const std::vector<PidCount>& continuity);

  private:
    // Says a change between down and up, unless the stream is flapping.
    void Change(LiveEvent event, std::vector<LiveEvent>& events);

    LiveTime downAfter_;
    bool down_ = false;
    LiveTime lastArrival_{};
    std::deque<LiveTime> changes_;  // within kFlapWindow of the last one
    bool flapping_ = false;
    std::string sender_;
    std::optional<LiveTime> senderEvent_;
    bool inBurst_ = false;
    std::vector<PidCount> burst_;
};
