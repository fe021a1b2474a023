#include "formats/live_events.h"

#include <algorithm>

namespace {

// Adds counts into totals, PID by PID, keeping totals ordered by PID.
void AddPidCounts(std::vector<PidCount>& totals, const std::vector<PidCount>& counts) {
    for (const PidCount& count : counts) {
        const auto at = std::lower_bound(
            totals.begin(), totals.end(), count.pid,
            [](const PidCount& total, std::uint16_t pid) { return total.pid < pid; });
        if (at != totals.end() && at->pid == count.pid) {
            at->count += count.count;
        } else {
            totals.insert(at, count);
        }
    }
}

}  // namespace

std::vector<LiveEvent> StreamWatch::Arrival(LiveTime at, const std::string& sender) {
    std::vector<LiveEvent> events;
    if (down_) {
        down_ = false;
        Change({.kind = LiveEventKind::kStreamUp, .at = at, .outage = at - lastArrival_}, events);
    }
    lastArrival_ = at;
    if (!sender_.empty() && sender != sender_ &&
        (!senderEvent_ || at - *senderEvent_ >= kSenderHoldoff)) {
        events.push_back(
            {.kind = LiveEventKind::kSenderChanged, .at = at, .before = sender_, .after = sender});
        senderEvent_ = at;
    }
    sender_ = sender;
    return events;
}

std::vector<LiveEvent> StreamWatch::Tick(LiveTime now) {
    std::vector<LiveEvent> events;
    if (!down_ && now - lastArrival_ >= downAfter_) {
        down_ = true;
        Change({.kind = LiveEventKind::kStreamDown, .at = now}, events);
    }
    if (flapping_ && now - changes_.back() >= kFlapWindow) {
        // Settled: its state is said once more.
        flapping_ = false;
        changes_.clear();
        events.push_back(
            {.kind = down_ ? LiveEventKind::kStreamDown : LiveEventKind::kStreamUp, .at = now});
    }
    return events;
}

std::vector<LiveEvent> StreamWatch::IntervalClosed(LiveTime end,
                                                   const std::vector<PidCount>& continuity) {
    std::vector<LiveEvent> events;
    if (!continuity.empty()) {
        if (!inBurst_) {
            inBurst_ = true;
            events.push_back(
                {.kind = LiveEventKind::kContinuityBurstStart, .at = end, .pids = continuity});
        }
        AddPidCounts(burst_, continuity);
    } else if (inBurst_) {
        inBurst_ = false;
        events.push_back({.kind = LiveEventKind::kContinuityBurstEnd, .at = end, .pids = burst_});
        burst_.clear();
    }
    return events;
}

void StreamWatch::Change(LiveEvent event, std::vector<LiveEvent>& events) {
    changes_.push_back(event.at);
    while (event.at - changes_.front() > kFlapWindow) {
        changes_.pop_front();
    }
    if (flapping_) {
        return;
    }
    if (changes_.size() > kFlapChanges) {
        flapping_ = true;
        events.push_back(
            {.kind = LiveEventKind::kStreamFlapping, .at = event.at, .changes = changes_.size()});
        return;
    }
    events.push_back(std::move(event));
}
