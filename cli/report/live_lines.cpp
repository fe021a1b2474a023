#include "cli/report/live_lines.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/report/output.h"
#include "cli/report/section_text.h"

namespace {

using JsonObject = nlohmann::ordered_json;

std::string Line(const JsonObject& object) {
    return object.dump() + "\n";
}

std::string MegabitsText(std::uint64_t bitsPerSecond) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f Mbit/s", static_cast<double>(bitsPerSecond) / 1e6);
    return text;
}

std::string SecondsText(LiveTime duration) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(duration.count()) / 1e9);
    return text;
}

std::int64_t Milliseconds(LiveTime duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

const char* EventName(LiveEventKind kind) {
    switch (kind) {
        case LiveEventKind::kStreamDown:
            return "stream_down";
        case LiveEventKind::kStreamUp:
            return "stream_up";
        case LiveEventKind::kStreamFlapping:
            return "stream_flapping";
        case LiveEventKind::kContinuityBurstStart:
            return "continuity_burst_start";
        case LiveEventKind::kContinuityBurstEnd:
            return "continuity_burst_end";
        case LiveEventKind::kSenderChanged:
            return "sender_changed";
        case LiveEventKind::kTablesChanged:
            break;
    }
    return "tables_changed";
}

std::string PidCountsText(const std::vector<PidCount>& counts) {
    std::string text;
    for (const PidCount& count : counts) {
        text += (text.empty() ? "" : ", ") + std::string("PID ") + PidText(count.pid) + " " +
                std::to_string(count.count);
    }
    return text;
}

std::string EventDetail(const LiveEvent& event) {
    switch (event.kind) {
        case LiveEventKind::kStreamDown:
            return "no data";
        case LiveEventKind::kStreamUp:
            return "data again after " + SecondsText(event.outage) + " without";
        case LiveEventKind::kStreamFlapping:
            return std::to_string(event.changes) + " ups and downs within " +
                   SecondsText(kFlapWindow) + "; said again once it settles";
        case LiveEventKind::kContinuityBurstStart:
        case LiveEventKind::kContinuityBurstEnd:
            return "continuity errors " + PidCountsText(event.pids);
        case LiveEventKind::kSenderChanged:
            break;
        case LiveEventKind::kTablesChanged:
            return event.table + ": from " + event.before + " to " + event.after;
    }
    return "from " + event.before + " to " + event.after;
}

JsonObject EventJson(const std::string& time, const LiveEvent& event) {
    JsonObject object = {{"time", time}, {"type", "event"}, {"event", EventName(event.kind)}};
    switch (event.kind) {
        case LiveEventKind::kStreamDown:
            break;
        case LiveEventKind::kStreamUp:
            object["outage_ms"] = Milliseconds(event.outage);
            break;
        case LiveEventKind::kStreamFlapping:
            object["changes"] = event.changes;
            object["window_s"] =
                std::chrono::duration_cast<std::chrono::seconds>(kFlapWindow).count();
            break;
        case LiveEventKind::kContinuityBurstStart:
        case LiveEventKind::kContinuityBurstEnd: {
            JsonObject pids = JsonObject::array();
            for (const PidCount& count : event.pids) {
                pids.push_back({{"pid", count.pid}, {"continuity_errors", count.count}});
            }
            object["pids"] = pids;
            break;
        }
        case LiveEventKind::kTablesChanged:
            object["table"] = event.table;
            [[fallthrough]];
        case LiveEventKind::kSenderChanged:
            object["before"] = event.before;
            object["after"] = event.after;
            break;
    }
    return object;
}

}  // namespace

std::string WallTimeText(std::chrono::system_clock::time_point time) {
    const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(time);
    const auto day = std::chrono::floor<std::chrono::days>(milliseconds);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(milliseconds - day);
    char text[32];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
        static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
    return text;
}

std::string StartLine(const LiveStart& start, const JoinedSocket& joined, bool json) {
    if (json) {
        return Line({{"type", "start"},
                     {"url", start.url},
                     {"protocol", start.protocol},
                     {"ip", joined.ipv6 ? "IPv6" : "IPv4"},
                     {"group", start.group},
                     {"source", start.source},
                     {"local_address", joined.localAddress},
                     {"port", start.port},
                     {"buffer_asked", joined.bufferAsked},
                     {"buffer_obtained", joined.bufferObtained},
                     {"buffer_capped", joined.bufferCapped},
                     {"local_drops_from", joined.dropCounterNames}});
    }
    const std::string joinedWhat = !joined.multicast
                                       ? std::string("receiving unicast")
                                       : "joined " + start.group + " from " +
                                             (start.source.empty() ? "any source" : start.source);
    const std::string asked = joined.bufferAsked == 0
                                  ? "the default"
                                  : Counted(joined.bufferAsked, "byte", "bytes") + " asked for";
    return start.url + ": " + joinedWhat + " on " + joined.localAddress + ", port " +
           std::to_string(start.port) + ", " + start.protocol + " over " +
           (joined.ipv6 ? "IPv6" : "IPv4") + ", receive buffer " +
           Counted(joined.bufferObtained, "byte", "bytes") + " (" + asked + "), local drops from " +
           joined.dropCounterNames + "\n";
}

std::string SrtStartLine(const LiveStart& start, const std::string& connection, bool json) {
    if (json) {
        return Line({{"type", "start"},
                     {"url", start.url},
                     {"protocol", start.protocol},
                     {"connection", connection},
                     {"port", start.port}});
    }
    return start.url + ": " + connection + ", " + start.protocol +
           ", local drops: none counted apart (SRT retransmits, and counts what it drops)\n";
}

std::string CappedBufferWarning(const JoinedSocket& joined) {
    return "warning: a receive buffer of " + Counted(joined.bufferAsked, "byte", "bytes") +
           " was asked for and the system gave " + std::to_string(joined.bufferObtained) +
           ": a burst may be dropped here; " + joined.bufferHint;
}

std::string IntervalLine(const std::string& time, const IntervalFigures& figures,
                         const ProtocolFields& fields, bool json) {
    const LiveCounts& counts = figures.counts;
    if (json) {
        JsonObject object = {
            {"time", time},
            {"type", "interval"},
            {"seconds", static_cast<double>((figures.end - figures.start).count()) / 1e9},
            {"total_bitrate", figures.totalBitrate},
            {"net_bitrate", figures.netBitrate},
            {"datagrams", counts.datagrams},
            {"packets", counts.packets},
            {"null_packets", counts.nullPackets},
            {"continuity_errors", counts.continuityErrors},
            {"transport_errors", counts.transportErrors},
            {"sync_losses", counts.syncLosses},
            {"crc_errors", counts.crcErrors},
            {"priority_1_errors", counts.priorityOneErrors},
            {"priority_2_errors", counts.priorityTwoErrors},
            {"longest_gap_ms", Milliseconds(figures.longestGap)},
            {"local_drops", counts.localDrops},
            {"odd_datagrams", counts.oddDatagrams}};
        if (fields.rtp) {
            object.update({{"rtp_lost", counts.rtpLost}, {"rtp_reordered", counts.rtpReordered}});
        }
        if (fields.srtRttMilliseconds) {
            object.update({{"srt_rtt_ms", *fields.srtRttMilliseconds},
                           {"srt_lost", counts.srtLost},
                           {"srt_retransmitted", counts.srtRetransmitted},
                           {"srt_dropped", counts.srtDropped}});
        }
        return Line(object);
    }
    std::string line =
        time + "  total " + MegabitsText(figures.totalBitrate) + ", net " +
        MegabitsText(figures.netBitrate) + ", " + Counted(counts.packets, "packet", "packets") +
        ", continuity " + std::to_string(counts.continuityErrors) + ", TEI " +
        std::to_string(counts.transportErrors) + ", sync " + std::to_string(counts.syncLosses) +
        ", CRC " + std::to_string(counts.crcErrors) + ", priority 1 " +
        std::to_string(counts.priorityOneErrors) + ", priority 2 " +
        std::to_string(counts.priorityTwoErrors) + ", gap " +
        std::to_string(Milliseconds(figures.longestGap)) + " ms, local drops " +
        std::to_string(counts.localDrops);
    if (fields.rtp) {
        line += ", RTP lost " + std::to_string(counts.rtpLost) + ", reordered " +
                std::to_string(counts.rtpReordered);
    }
    if (fields.srtRttMilliseconds) {
        char rtt[32];
        std::snprintf(rtt, sizeof rtt, "%.1f ms", *fields.srtRttMilliseconds);
        line += std::string(", SRT RTT ") + rtt + ", lost " + std::to_string(counts.srtLost) +
                ", retransmitted " + std::to_string(counts.srtRetransmitted) + ", dropped " +
                std::to_string(counts.srtDropped);
    }
    if (counts.oddDatagrams != 0) {
        line += ", " + Counted(counts.oddDatagrams, "datagram", "datagrams") + " not read";
    }
    return line + "\n";
}

std::string EventLine(const std::string& time, const LiveEvent& event, bool json) {
    if (json) {
        return Line(EventJson(time, event));
    }
    return time + "  " + EventName(event.kind) + ": " + EventDetail(event) + "\n";
}
