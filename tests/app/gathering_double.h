#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "runtime/file_gathering.h"

// A link-time double of the meeting place of the processes of one choice in Explorer's menu, as
// one of those processes sees it.

// A file that another process hands over this long after the one before it came (or after the
// gathering started).
struct Arrival {
    std::int32_t afterMilliseconds;
    std::string path;
};

struct GatheringDouble {
    // What each StartGathering gives, in turn; Gathering once these are used up.
    std::deque<GatheringStart> starts;
    // What each HandToGatherer gives, in turn; NoGatherer once these are used up.
    std::deque<HandOver> handOvers;
    // The files that the other processes hand over while this one gathers, in order. A file that
    // comes later than the gatherer waits is handed to the next gatherer, not to this one.
    std::deque<Arrival> arrivals;

    std::vector<std::string> handed;  // what this process tried to hand over, in order
    std::vector<std::int32_t> waits;  // the time of each AwaitHandedFile
    bool gathering = false;
    int ended = 0;  // EndGathering calls
};

// Fresh for every test.
extern GatheringDouble gathering;
