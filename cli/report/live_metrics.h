#pragma once

#include <string>

#include "formats/live_counts.h"
#include "formats/live_intervals.h"

// The counters of a live stream in the Prometheus text exposition format, every sample labelled
// with the stream's URL: the totals since the start as counters, the last interval's figures and
// whether the stream is up as gauges.
std::string MetricsText(const std::string& url, const LiveCounts& totals,
                        const IntervalFigures& last, bool up);
