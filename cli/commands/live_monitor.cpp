#include "cli/commands/live_monitor.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

#include "cli/input/whole_file_writer.h"
#include "cli/options/stream_url.h"
#include "cli/report/live_lines.h"
#include "cli/report/live_metrics.h"
#include "cli/report/output.h"
#include "cli/report/section_text.h"
#include "cli/report/stream_check.h"
#include "cli/report/ts_json_report.h"
#include "cli/report/ts_text_report.h"
#include "cli/report/usage_error.h"
#include "formats/live_datagram.h"
#include "formats/live_tables.h"
#include "formats/psi_tables.h"
#include "formats/rtp_header.h"
#include "formats/rtp_sequence.h"
#include "formats/ts_packet.h"
#include "formats/ts_reader.h"
#include "runtime/srt_input.h"
#include "runtime/stop_request.h"

namespace {

using Clock = std::chrono::steady_clock;

// The longest wait for a datagram, so that a stop request, the interval's end and a stream
// going down are seen within it.
constexpr std::chrono::milliseconds kLongestWait{50};

// A datagram is at most 64 KiB.
constexpr std::size_t kDatagramBytes = 65536;

struct RunSettings {
    StreamUrl url;
    std::string name;  // the URL as lines show it
    LiveTime interval;
    LiveTime downAfter;
    std::optional<LiveTime> duration;
    bool json = false;
    bool strict = false;
    std::optional<std::string> metrics;
};

// What a run reads from: a UDP socket, or an SRT connection with its own statistics.
struct LiveInput {
    std::function<std::optional<ReceivedDatagram>(std::span<std::uint8_t>,
                                                  std::chrono::milliseconds)>
        receive;
    std::function<std::uint64_t()> localDrops;
    std::function<std::optional<SrtStatistics>()> srtStatistics;
    std::function<void()> rejoin;  // once the stream went down
};

void Print(const std::string& line) {
    // Each line is for someone or something watching now.
    PrintOut(line);
    FinishOutput();
}

// Everything one run of the monitor keeps: the analysis of the packets, the counters and the
// watch over the stream's state.
class LiveRun {
  public:
    LiveRun(const RunSettings& settings, const LiveInput& input, const TsReaderSettings& reading)
        : settings_(settings),
          input_(input),
          reader_(reading),
          layout_(reading.layout),
          intervals_(settings.interval),
          watch_(settings.downAfter),
          startedAt_(Clock::now()),
          startedWall_(std::chrono::system_clock::now()) {}

    // Receives until the duration is over or a stop is asked for.
    void Watch() {
        std::vector<std::uint8_t> buffer(kDatagramBytes);
        for (;;) {
            const LiveTime now = Now();
            while (intervals_.Due(now)) {
                CloseInterval();
            }
            Tick(now);
            if ((settings_.duration && now >= *settings_.duration) || StopRequested()) {
                ended_ = now;
                return;
            }
            if (const std::optional<ReceivedDatagram> datagram =
                    input_.receive(buffer, kLongestWait)) {
                Take(std::span(buffer).first(datagram->size), datagram->sender);
            }
        }
    }

    // After Watch: the line of the whole run, the report and the exit status.
    ExitStatus Finish() {
        reader_.Finish();
        const LiveCounts totals = Totals();
        if (totals.datagrams == 0) {
            ReportProblem(
                settings_.name,
                "nothing received in " +
                    std::to_string(
                        std::chrono::duration_cast<std::chrono::seconds>(ended_).count()) +
                    " s");
            return ExitStatus::kUsage;
        }
        IntervalAccount whole(ended_);
        IntervalFigures run = whole.Close(totals);
        run.longestGap = std::max(longestGap_, ended_ - lastArrival_);
        const StreamCheck check = Check();
        const bool clean = check.Passed(settings_.strict) && totals.continuityErrors == 0 &&
                           totals.transportErrors == 0 && totals.syncLosses == 0 &&
                           totals.localDrops == 0 && totals.rtpLost == 0 &&
                           totals.oddDatagrams == 0;
        Print(RunLine(run));
        Print(ReportText(check, clean));
        return OkIf(clean);
    }

  private:
    ProtocolFields Fields() const { return {settings_.url.scheme == StreamScheme::kRtp, srtRtt_}; }

    LiveTime Now() const { return Clock::now() - startedAt_; }

    std::string TimeText(LiveTime at) const {
        return WallTimeText(startedWall_ +
                            std::chrono::duration_cast<std::chrono::system_clock::duration>(at));
    }

    void Say(const std::vector<LiveEvent>& events) {
        for (const LiveEvent& event : events) {
            Print(EventLine(TimeText(event.at), event, settings_.json));
        }
    }

    // Time passed: the stream may be down, and then its group is joined again.
    void Tick(LiveTime now) {
        const std::vector<LiveEvent> events = watch_.Tick(now);
        Say(events);
        if (std::ranges::any_of(events, [](const LiveEvent& event) {
                return event.kind == LiveEventKind::kStreamDown;
            })) {
            input_.rejoin();
        }
    }

    void Take(std::span<const std::uint8_t> datagram, const std::string& sender) {
        const LiveTime at = Now();
        ++received_.datagrams;
        longestGap_ = std::max(longestGap_, at - lastArrival_);
        lastArrival_ = at;
        intervals_.Arrival(at);
        Say(watch_.Arrival(at, sender));
        std::span<const std::uint8_t> payload = datagram;
        if (settings_.url.scheme == StreamScheme::kRtp) {
            const std::optional<RtpHeader> header = ParseRtpHeader(datagram);
            if (!header || header->payloadType != kRtpPayloadMp2t) {
                ++received_.oddDatagrams;
                return;
            }
            sequence_.Take(header->sequence);
            payload = header->payload;
        }
        const std::optional<DatagramPackets> packets = PacketsOfDatagram(payload, layout_);
        if (!packets) {
            ++received_.oddDatagrams;
            return;
        }
        received_.packets += packets->packets;
        received_.nullPackets += packets->nullPackets;
        reader_.Feed(payload);
        WatchTables(payload, packets->layout, at);
    }

    void WatchTables(std::span<const std::uint8_t> payload, const PacketLayout& layout,
                     LiveTime at) {
        for (std::size_t start = layout.syncOffset; start < payload.size(); start += layout.size) {
            if (payload[start] == kSyncByte) {
                tables_.Take(&payload[start]);
            }
        }
        for (const TableChange& change : tables_.TakeChanges()) {
            Say({{.kind = LiveEventKind::kTablesChanged,
                  .at = at,
                  .before = change.before,
                  .after = change.after,
                  .table = TableLabel(change.tableId) + " on PID " + PidText(change.pid) + ", " +
                           (change.tableId == kPatId ? "transport stream " : "program ") +
                           std::to_string(change.program)}});
        }
    }

    LiveCounts Totals() {
        LiveCounts totals = received_;
        const StreamReport report = reader_.Report();
        const AnalysisCounts analysis = CountsOfReport(report);
        totals.continuityErrors = analysis.continuityErrors;
        totals.transportErrors = analysis.transportErrors;
        totals.syncLosses = analysis.syncLosses;
        totals.crcErrors = analysis.crcErrors;
        totals.priorityOneErrors = analysis.priorityOneErrors;
        totals.priorityTwoErrors = analysis.priorityTwoErrors;
        totals.localDrops = input_.localDrops();
        if (const std::optional<SrtStatistics> link = input_.srtStatistics()) {
            totals.srtLost = link->lost;
            totals.srtRetransmitted = link->retransmitted;
            totals.srtDropped = link->dropped;
            srtRtt_ = link->rttMilliseconds;
        }
        totals.rtpLost = sequence_.Counts().lost;
        totals.rtpReordered = sequence_.Counts().reordered;
        continuityNow_ = ContinuityByPid(report);
        return totals;
    }

    void CloseInterval() {
        const LiveCounts totals = Totals();
        const IntervalFigures figures = intervals_.Close(totals);
        Print(IntervalLine(TimeText(figures.end), figures, Fields(), settings_.json));
        Say(watch_.IntervalClosed(figures.end, PidCountsSince(continuityNow_, continuityBefore_)));
        continuityBefore_ = continuityNow_;
        if (settings_.metrics) {
            WriteMetrics(totals, figures);
        }
    }

    void WriteMetrics(const LiveCounts& totals, const IntervalFigures& figures) {
        WholeFileWriter writer(*settings_.metrics);
        writer.Write(MetricsText(settings_.name, totals, figures,
                                 Now() - lastArrival_ < settings_.downAfter));
        const std::string failure = writer.Commit();
        // Said once: a file that cannot be written each second would flood the lines.
        if (!failure.empty() && !metricsFailed_) {
            ReportProblem(*settings_.metrics, failure);
        }
        metricsFailed_ = !failure.empty();
    }

    StreamCheck Check() const {
        if (!reader_.IsTransportStream()) {
            return {settings_.name, "no transport stream in what was received",
                    Outcome::kNotAStream, std::nullopt};
        }
        return {settings_.name, {}, Outcome::kUnreadable, reader_.Report()};
    }

    std::string RunLine(const IntervalFigures& run) const {
        if (settings_.json) {
            nlohmann::ordered_json line =
                nlohmann::ordered_json::parse(IntervalLine(TimeText(ended_), run, Fields(), true));
            line["type"] = "run";
            return line.dump() + "\n";
        }
        return "whole run of " + settings_.name + ": " +
               IntervalLine(TimeText(ended_), run, Fields(), false);
    }

    // The report a file of the same packets gets, in the lines' form: with --json one line.
    std::string ReportText(const StreamCheck& check, bool clean) const {
        if (!settings_.json) {
            return TsTextReport(check, settings_.strict);
        }
        const std::string document = TsJsonStart() + TsJsonStream(check, settings_.strict, true) +
                                     TsJsonEnd(true, settings_.strict, clean);
        nlohmann::ordered_json line = {{"type", "report"},
                                       {"report", nlohmann::ordered_json::parse(document)}};
        return line.dump() + "\n";
    }

    const RunSettings& settings_;
    const LiveInput& input_;
    std::optional<double> srtRtt_;  // at the last totals, over SRT
    TransportStreamReader reader_;
    std::optional<PacketLayout> layout_;
    IntervalAccount intervals_;
    StreamWatch watch_;
    TableWatch tables_;
    RtpSequence sequence_;
    Clock::time_point startedAt_;
    std::chrono::system_clock::time_point startedWall_;
    LiveCounts received_;
    LiveTime lastArrival_{};
    LiveTime longestGap_{};
    LiveTime ended_{};
    std::vector<PidCount> continuityBefore_;
    std::vector<PidCount> continuityNow_;
    bool metricsFailed_ = false;
};

const char* ProtocolName(StreamScheme scheme) {
    switch (scheme) {
        case StreamScheme::kRtp:
            return "RTP";
        case StreamScheme::kSrt:
            return "SRT";
        case StreamScheme::kUdp:
            break;
    }
    return "UDP";
}

}  // namespace

bool WatchesLiveStream(const Options& options) {
    return options.files.size() == 1 && IsStreamUrl(options.files.front());
}

namespace {

RunSettings SettingsOf(StreamUrl url, const Options& options) {
    RunSettings settings;
    settings.url = std::move(url);
    settings.name = StreamUrlText(settings.url);
    settings.interval = options.interval.value_or(std::chrono::seconds(1));
    settings.downAfter = options.downAfter.value_or(std::chrono::seconds(3));
    if (options.duration) {
        settings.duration = *options.duration;
    }
    settings.json = options.json;
    settings.strict = options.strict;
    settings.metrics = options.metrics;
    return settings;
}

ExitStatus Run(const RunSettings& settings, const LiveInput& input, const Options& options) {
    WatchStopRequests();
    TsReaderSettings reading;
    if (options.packetSize) {
        reading.layout = LayoutOfSize(*options.packetSize);
    }
    reading.tablePids = options.pids;
    LiveRun run(settings, input, reading);
    run.Watch();
    return run.Finish();
}

ExitStatus WatchUdp(const RunSettings& settings, const Options& options) {
    const StreamUrl& url = settings.url;
    auto opened =
        NetworkInput::Open({url.host, url.source, url.interfaceAddress, url.port, url.bufferBytes});
    if (const auto* problem = std::get_if<std::string>(&opened)) {
        ReportProblem(settings.name, *problem);
        return ExitStatus::kUsage;
    }
    NetworkInput& socket = *std::get<std::unique_ptr<NetworkInput>>(opened);
    const LiveStart start{settings.name, ProtocolName(url.scheme), url.host, url.source, url.port};
    Print(StartLine(start, socket.Joined(), settings.json));
    if (socket.Joined().bufferCapped) {
        ReportMessage(CappedBufferWarning(socket.Joined()));
    }
    const LiveInput input{[&](std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
                              return socket.Receive(buffer, timeout);
                          },
                          [&] { return socket.LocalDrops(); },
                          [] { return std::optional<SrtStatistics>(); }, [&] { socket.Rejoin(); }};
    return Run(settings, input, options);
}

ExitStatus WatchSrt(const RunSettings& settings, const Options& options) {
    if (!SrtAvailable()) {
        ReportMessage("this build of quilmar-crc has no SRT");
        return ExitStatus::kUsage;
    }
    const StreamUrl& url = settings.url;
    auto opened = SrtInput::Open({url.host, url.port, url.listener, url.latency, url.passphrase});
    if (const auto* problem = std::get_if<std::string>(&opened)) {
        ReportProblem(settings.name, *problem);
        return ExitStatus::kUsage;
    }
    SrtInput& link = *std::get<std::unique_ptr<SrtInput>>(opened);
    const LiveStart start{settings.name, ProtocolName(url.scheme), url.host, {}, url.port};
    Print(SrtStartLine(start, link.Connection(), settings.json));
    const LiveInput input{[&](std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout) {
                              return link.Receive(buffer, timeout);
                          },
                          [] { return std::uint64_t{0}; },
                          [&] { return std::optional<SrtStatistics>(link.Statistics()); }, [] {}};
    return Run(settings, input, options);
}

}  // namespace

ExitStatus WatchLiveStream(const Options& options) {
    std::variant<StreamUrl, std::string> parsed = ParseStreamUrl(options.files.front());
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        return UsageError(*problem);
    }
    const RunSettings settings = SettingsOf(std::get<StreamUrl>(std::move(parsed)), options);
    for (const std::string& warning : settings.url.warnings) {
        ReportMessage("warning: " + warning);
    }
    return settings.url.scheme == StreamScheme::kSrt ? WatchSrt(settings, options)
                                                     : WatchUdp(settings, options);
}
