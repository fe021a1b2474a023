#pragma once

#include <chrono>
#include <optional>
#include <string>

// The options of watching a live stream (--ts udp://..., rtp://..., srt://...).
struct LiveOptions {
    std::optional<std::chrono::milliseconds> interval;   // --interval SECONDS, 1 by default
    std::optional<std::chrono::milliseconds> downAfter;  // --down-after SECONDS, 3 by default
    std::optional<std::chrono::milliseconds> duration;   // --duration SECONDS: then stop
    std::optional<std::string> metrics;                  // --metrics FILE, rewritten each interval
};
