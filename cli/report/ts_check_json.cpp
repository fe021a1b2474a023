#include "cli/report/ts_check_json.h"

#include <cmath>

namespace {

using json = nlohmann::ordered_json;

double Bits(double rate) {
    return std::round(rate);
}

const char* MeasureName(Measure measure) {
    switch (measure) {
        case Measure::kNoPcr:
            return "no_pcr";
        case Measure::kNotFromFile:
            return "not_from_file";
        case Measure::kMeasured:
            break;
    }
    return "measured";
}

json OccurrenceJson(const CheckOccurrence& first) {
    json occurrence = {{"packet", first.packet}, {"offset", first.offset}};
    if (first.time) {
        occurrence["time"] = CheckSeconds(*first.time);
    }
    if (first.pid) {
        occurrence["pid"] = *first.pid;
    }
    occurrence["seen"] = first.seen;
    if (first.value) {
        occurrence["value"] = CheckSeconds(*first.value);
    }
    if (!first.note.empty()) {
        occurrence["note"] = first.note;
    }
    if (first.limit) {
        occurrence.update({{"to_end", first.toEnd},
                           {"limit", CheckSeconds(*first.limit)},
                           {"minimum", first.minimum}});
    }
    return occurrence;
}

}  // namespace

double CheckSeconds(Ticks time) {
    return std::round(static_cast<double>(time) / (kTicksPerSecond / 1'000'000)) / 1e6;
}

json CheckJson(const CheckResult& check) {
    json result = {{"name", CheckName(check.id)},
                   {"priority", CheckPriority(check.id)},
                   {"count", check.count},
                   {"measure", MeasureName(check.measure)}};
    if (check.first) {
        result["first"] = OccurrenceJson(*check.first);
    }
    return result;
}

json PidJson(const PidSummary& pid) {
    json summary = {{"pid", pid.pid}};
    if (pid.streamType) {
        summary["stream_type"] = *pid.streamType;
    }
    summary.update({{"what", pid.what}, {"packets", pid.packets}});
    if (pid.averageBitrate) {
        summary["average_bitrate"] = Bits(*pid.averageBitrate);
    }
    if (pid.peakBitrate) {
        summary["peak_bitrate"] = Bits(*pid.peakBitrate);
    }
    if (pid.maxPcrInterval) {
        summary["max_pcr_interval"] = CheckSeconds(*pid.maxPcrInterval);
    }
    return summary;
}

json TimingJson(const StreamTiming& timing) {
    json stream = {{"has_pcr", timing.hasPcr}};
    if (timing.duration) {
        stream.update({{"duration", CheckSeconds(*timing.duration)},
                       {"bitrate", Bits(*timing.totalBitrate)},
                       {"net_bitrate", Bits(*timing.netBitrate)}});
    }
    return stream;
}
