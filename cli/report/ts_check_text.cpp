#include "cli/report/ts_check_text.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "cli/report/section_text.h"

namespace {

constexpr const char* kCheckHeader = "  TR 101 290                           errors\n";
// The PID rows are indented under the block, apart from the rows of the sections table.
constexpr const char* kPidHeader = "    PID       packets  what\n";
constexpr const char* kTimedPidHeader =
    "    PID       packets       average   peak in 1 s   PCR max  what\n";

// "1.500 Mbit/s", "64.0 kbit/s".
std::string BitrateText(double bits) {
    char text[32];
    if (bits >= 1e6) {
        std::snprintf(text, sizeof text, "%.3f Mbit/s", bits / 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.1f kbit/s", bits / 1e3);
    }
    return text;
}

std::string OptionalBitrate(const std::optional<double>& bits) {
    return bits ? BitrateText(*bits) : "-";
}

// "PAT interval 1.204 s at 00:00:12.480, limit 0.5 s (packet 64, offset 12032, PID 0x0000)".
std::string OccurrenceText(const CheckOccurrence& first) {
    std::string text = first.seen;
    if (first.value) {
        text += " " + SecondsText(*first.value);
    }
    if (!first.note.empty()) {
        text += " " + first.note;
    }
    if (first.toEnd) {
        text += " to the end of the stream";
    }
    if (first.time) {
        text += " at " + StreamTimeText(*first.time);
    }
    if (first.limit) {
        text += std::string(first.minimum ? ", at least " : ", limit ") + LimitText(*first.limit);
    }
    text += " (packet " + std::to_string(first.packet) + ", offset " + std::to_string(first.offset);
    if (first.pid) {
        text += ", PID " + PidText(*first.pid);
    }
    return text + ")";
}

std::string CheckLine(const CheckResult& check) {
    const bool unmeasured = check.measure == Measure::kNotFromFile ||
                            (check.measure == Measure::kNoPcr && check.count == 0);
    const std::string count = unmeasured ? std::string(1, '-') : std::to_string(check.count);
    std::string what;
    if (check.measure == Measure::kNotFromFile) {
        what = "not measured from a file";
    } else if (unmeasured) {
        what = "not measurable: no PCR";
    } else if (check.first) {
        what = OccurrenceText(*check.first);
        if (check.measure == Measure::kNoPcr) {
            what += "; intervals not measurable: no PCR";
        }
    }
    char line[96];
    std::snprintf(line, sizeof line, "    %-33s %6s", std::string(CheckName(check.id)).c_str(),
                  count.c_str());
    std::string text = line;
    if (!what.empty()) {
        text += "  ";
        text += what;
    }
    return text + "\n";
}

// "0x1B H.264 video" for an elementary stream, "PAT" for the others.
std::string WhatColumn(const PidSummary& pid) {
    if (!pid.streamType) {
        return pid.what;
    }
    char text[80];
    std::snprintf(text, sizeof text, "0x%02X %s", *pid.streamType, pid.what.c_str());
    return text;
}

// Streams with many PIDs make many rows: without a clock a row has only what it can say.
std::string PidRow(const PidSummary& pid, bool timed) {
    char row[200];
    if (timed) {
        std::snprintf(row, sizeof row, "    %-6s %10" PRIu64 " %13s %13s %9s  %s\n",
                      PidText(pid.pid).c_str(), pid.packets,
                      OptionalBitrate(pid.averageBitrate).c_str(),
                      OptionalBitrate(pid.peakBitrate).c_str(),
                      pid.maxPcrInterval ? SecondsText(*pid.maxPcrInterval).c_str() : "-",
                      WhatColumn(pid).c_str());
    } else {
        std::snprintf(row, sizeof row, "    %-6s %10" PRIu64 "  %s\n", PidText(pid.pid).c_str(),
                      pid.packets, WhatColumn(pid).c_str());
    }
    return row;
}

std::string TimingLine(const StreamTiming& timing) {
    if (!timing.hasPcr) {
        return "  no PCR: the checks of time are not measurable\n";
    }
    if (!timing.duration) {
        return "  too few PCRs for a stream clock\n";
    }
    return "  duration " + StreamTimeText(*timing.duration) + ", " +
           BitrateText(*timing.totalBitrate) + ", " + BitrateText(*timing.netBitrate) +
           " without null packets\n";
}

}  // namespace

std::string StreamTimeText(Ticks time) {
    const long long ms = static_cast<long long>(time / kTicksPerMillisecond);
    const long long total = std::llabs(ms) / 1000;
    char text[48];
    std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld.%03lld", ms < 0 ? "-" : "",
                  total / 3600, total / 60 % 60, total % 60, std::llabs(ms) % 1000);
    return text;
}

std::string SecondsText(Ticks interval) {
    const long long ms = std::llabs(static_cast<long long>(interval / kTicksPerMillisecond));
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld.%03lld s", interval < 0 ? "-" : "", ms / 1000,
                  ms % 1000);
    return text;
}

std::string LimitText(Ticks limit) {
    const long long ms = static_cast<long long>(limit / kTicksPerMillisecond);
    char text[48];
    if (ms % 1000 == 0) {
        std::snprintf(text, sizeof text, "%lld s", ms / 1000);
    } else if (ms % 100 == 0) {
        std::snprintf(text, sizeof text, "%lld.%01lld s", ms / 1000, ms % 1000 / 100);
    } else if (ms % 10 == 0) {
        std::snprintf(text, sizeof text, "%lld.%02lld s", ms / 1000, ms % 1000 / 10);
    } else {
        std::snprintf(text, sizeof text, "%lld.%03lld s", ms / 1000, ms % 1000);
    }
    return text;
}

std::string CheckBlock(const CheckReport& report) {
    std::string text = kCheckHeader;
    int priority = 0;
    for (const CheckResult& check : report.checks) {
        if (CheckPriority(check.id) != priority) {
            priority = CheckPriority(check.id);
            text += "  priority " + std::to_string(priority) + "\n";
        }
        text += CheckLine(check);
    }
    const bool timed = report.timing.duration.has_value();
    text += timed ? kTimedPidHeader : kPidHeader;
    for (const PidSummary& pid : report.pids) {
        text += PidRow(pid, timed);
    }
    return text + TimingLine(report.timing);
}
