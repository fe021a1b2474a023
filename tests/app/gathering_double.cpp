// The meeting place of the processes of one menu choice, in the runtime double.
#include "tests/app/gathering_double.h"

#include <optional>

GatheringDouble gathering;

namespace {

template <typename Outcome>
Outcome Next(std::deque<Outcome>& outcomes, Outcome otherwise) {
    if (outcomes.empty()) {
        return otherwise;
    }
    const Outcome next = outcomes.front();
    outcomes.pop_front();
    return next;
}

}  // namespace

GatheringStart StartGathering() {
    const GatheringStart start = Next(gathering.starts, GatheringStart::Gathering);
    gathering.gathering = start == GatheringStart::Gathering;
    return start;
}

std::optional<std::string> AwaitHandedFile(std::int32_t milliseconds) {
    gathering.waits.push_back(milliseconds);
    if (!gathering.gathering || gathering.arrivals.empty() ||
        gathering.arrivals.front().afterMilliseconds > milliseconds) {
        return std::nullopt;
    }
    std::string path = gathering.arrivals.front().path;
    gathering.arrivals.pop_front();
    return path;
}

void EndGathering() {
    gathering.gathering = false;
    ++gathering.ended;
}

HandOver HandToGatherer(const std::string& path) {
    gathering.handed.push_back(path);
    return Next(gathering.handOvers, HandOver::NoGatherer);
}
