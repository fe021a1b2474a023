#include "cli/commands/live_monitor.h"

#include <nlohmann/json.hpp>

#include "cli/input/whole_file_writer.h"
#include "cli/options/stream_url.h"
#include "cli/report/live_lines.h"
#include "cli/report/live_metrics.h"
#include "cli/report/output.h"
#include "cli/report/stream_check.h"
#include "cli/report/ts_json_report.h"
#include "cli/report/ts_text_report.h"
#include "cli/report/usage_error.h"
#include "formats/live_datagram.h"
#include "formats/rtp_header.h"
#include "formats/rtp_sequence.h"
#include "formats/ts_reader.h"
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

void Print(const std::string& line) {
    // Each line is for someone or something watching now.
    PrintOut(line);
    FinishOutput();
}

// Everything one run of the monitor keeps: the analysis of the packets, the counters and the
// watch over the stream's state.
class LiveRun {
  public:
    LiveRun(const RunSettings& settings, NetworkInput& input, const TsReaderSettings& reading)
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
            Say(watch_.Tick(now));
            if ((settings_.duration && now >= *settings_.duration) || StopRequested()) {
                ended_ = now;
                return;
            }
            if (const std::optional<ReceivedDatagram> datagram =
                    input_.Receive(buffer, kLongestWait)) {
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
    }

    LiveCounts Totals() {
        LiveCounts totals = received_;
        const StreamReport report = reader_.Report();
        const AnalysisCounts analysis = CountsOfReport(report);
        totals.continuityErrors = analysis.continuityErrors;
        totals.transportErrors = analysis.transportErrors;
        totals.syncLosses = analysis.syncLosses;
        totals.crcErrors = analysis.crcErrors;
        totals.localDrops = input_.LocalDrops();
        totals.rtpLost = sequence_.Counts().lost;
        totals.rtpReordered = sequence_.Counts().reordered;
        continuityNow_ = ContinuityByPid(report);
        return totals;
    }

    void CloseInterval() {
        const LiveCounts totals = Totals();
        const IntervalFigures figures = intervals_.Close(totals);
        Print(IntervalLine(TimeText(figures.end), figures,
                           settings_.url.scheme == StreamScheme::kRtp, settings_.json));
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
            nlohmann::ordered_json line = nlohmann::ordered_json::parse(IntervalLine(
                TimeText(ended_), run, settings_.url.scheme == StreamScheme::kRtp, true));
            line["type"] = "run";
            return line.dump() + "\n";
        }
        return "whole run of " + settings_.name + ": " +
               IntervalLine(TimeText(ended_), run, settings_.url.scheme == StreamScheme::kRtp,
                            false);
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
    NetworkInput& input_;
    TransportStreamReader reader_;
    std::optional<PacketLayout> layout_;
    IntervalAccount intervals_;
    StreamWatch watch_;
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

ExitStatus WatchLiveStream(const Options& options) {
    std::variant<StreamUrl, std::string> parsed = ParseStreamUrl(options.files.front());
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        return UsageError(*problem);
    }
    RunSettings settings;
    settings.url = std::get<StreamUrl>(std::move(parsed));
    settings.name = StreamUrlText(settings.url);
    settings.interval = options.interval.value_or(std::chrono::seconds(1));
    settings.downAfter = options.downAfter.value_or(std::chrono::seconds(3));
    if (options.duration) {
        settings.duration = *options.duration;
    }
    settings.json = options.json;
    settings.strict = options.strict;
    settings.metrics = options.metrics;
    for (const std::string& warning : settings.url.warnings) {
        ReportMessage("warning: " + warning);
    }
    if (settings.url.scheme == StreamScheme::kSrt) {
        ReportMessage("this build of quilmar-crc has no SRT");
        return ExitStatus::kUsage;
    }
    const UdpEndpoint endpoint{settings.url.host, settings.url.source,
                               settings.url.interfaceAddress, settings.url.port,
                               settings.url.bufferBytes};
    auto opened = NetworkInput::Open(endpoint);
    if (const auto* problem = std::get_if<std::string>(&opened)) {
        ReportProblem(settings.name, *problem);
        return ExitStatus::kUsage;
    }
    NetworkInput& input = *std::get<std::unique_ptr<NetworkInput>>(opened);
    const LiveStart start{settings.name, ProtocolName(settings.url.scheme), settings.url.host,
                          settings.url.source, settings.url.port};
    Print(StartLine(start, input.Joined(), settings.json));
    if (input.Joined().bufferCapped) {
        ReportMessage(CappedBufferWarning(input.Joined()));
    }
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
