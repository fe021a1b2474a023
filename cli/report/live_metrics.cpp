#include "cli/report/live_metrics.h"

#include <cstdint>

namespace {

// A label value with backslash, double quote and line feed escaped, as the format asks.
std::string LabelValue(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '"') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

struct Metric {
    const char* name;
    const char* type;
    const char* help;
    std::uint64_t value;
};

}  // namespace

std::string MetricsText(const std::string& url, const LiveCounts& totals,
                        const IntervalFigures& last, bool up) {
    const Metric metrics[] = {
        {"quilmar_live_up", "gauge", "Whether data came within --down-after.", up ? 1U : 0U},
        {"quilmar_live_datagrams_total", "counter", "Datagrams received.", totals.datagrams},
        {"quilmar_live_packets_total", "counter", "Transport stream packets received.",
         totals.packets},
        {"quilmar_live_null_packets_total", "counter", "Null packets (PID 0x1FFF) received.",
         totals.nullPackets},
        {"quilmar_live_continuity_errors_total", "counter",
         "Packets missing by the continuity counters.", totals.continuityErrors},
        {"quilmar_live_transport_errors_total", "counter",
         "Packets with the transport_error_indicator.", totals.transportErrors},
        {"quilmar_live_sync_losses_total", "counter", "Times the sync byte was lost.",
         totals.syncLosses},
        {"quilmar_live_crc_errors_total", "counter", "Table sections whose CRC did not verify.",
         totals.crcErrors},
        {"quilmar_live_priority_1_errors_total", "counter",
         "Errors of TR 101 290's first priority: the stream cannot be decoded.",
         totals.priorityOneErrors},
        {"quilmar_live_priority_2_errors_total", "counter",
         "Errors of TR 101 290's second priority: the stream is not sound.",
         totals.priorityTwoErrors},
        {"quilmar_live_local_drops_total", "counter",
         "Datagrams the receiving system dropped before the monitor read them.", totals.localDrops},
        {"quilmar_live_odd_datagrams_total", "counter",
         "Datagrams not read: not 1 to 7 whole packets, or a broken RTP header.",
         totals.oddDatagrams},
        {"quilmar_live_rtp_lost_total", "counter", "RTP sequence numbers missing.", totals.rtpLost},
        {"quilmar_live_rtp_reordered_total", "counter", "RTP packets that came after a later one.",
         totals.rtpReordered},
        {"quilmar_live_srt_lost_total", "counter", "SRT packets missing at the receiver.",
         totals.srtLost},
        {"quilmar_live_srt_retransmitted_total", "counter",
         "SRT packets received again after a loss.", totals.srtRetransmitted},
        {"quilmar_live_srt_dropped_total", "counter",
         "SRT packets that came too late to be passed on.", totals.srtDropped},
        {"quilmar_live_total_bitrate_bps", "gauge", "Bits per second of the last interval.",
         last.totalBitrate},
        {"quilmar_live_net_bitrate_bps", "gauge",
         "Bits per second of the last interval without null packets.", last.netBitrate},
        {"quilmar_live_longest_gap_milliseconds", "gauge",
         "The longest time without a datagram in the last interval.",
         static_cast<std::uint64_t>(
             std::chrono::duration_cast<std::chrono::milliseconds>(last.longestGap).count())},
    };
    const std::string label = "{stream=\"" + LabelValue(url) + "\"} ";
    std::string text;
    for (const Metric& metric : metrics) {
        text += std::string("# HELP ") + metric.name + " " + metric.help + "\n# TYPE " +
                metric.name + " " + metric.type + "\n" + metric.name + label +
                std::to_string(metric.value) + "\n";
    }
    return text;
}
