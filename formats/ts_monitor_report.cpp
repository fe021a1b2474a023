#include <cstddef>

#include "formats/psi_ids.h"
#include "formats/ts_monitor.h"

// What the monitor found, put together at the end of a stream.

namespace {

// What a PID is by its number alone.
std::string_view FixedPidName(std::uint16_t pid) {
    switch (pid) {
        case 0x0000:
            return "PAT";
        case 0x0001:
            return "CAT";
        case 0x0002:
            return "TSDT";
        case 0x0010:
            return "NIT";
        case 0x0011:
            return "SDT/BAT";
        case 0x0012:
            return "EIT";
        case 0x0013:
            return "RST";
        case 0x0014:
            return "TDT/TOT";
        case 0x1FFB:
            return "ATSC PSIP";
        case kNullPid:
            return "null packets";
        default:
            return {};
    }
}

}  // namespace

CheckReport StreamMonitor::Report(std::uint64_t syncLosses, std::uint64_t crcBad) const {
    CheckReport report;
    report.checks = checks_;
    const auto result = [&](CheckId id) -> CheckResult& {
        return report.checks[static_cast<std::size_t>(id)];
    };
    result(CheckId::kSyncByteError).count = syncLosses;
    result(CheckId::kSyncByteError).first = firstSyncByteError_;
    result(CheckId::kCrcError).count = crcBad;
    result(CheckId::kCrcError).first = firstBadCrc_;
    result(CheckId::kPcrAccuracyError).measure = Measure::kNotFromFile;
    if (!origin_) {
        for (const CheckId id :
             {CheckId::kPatError2, CheckId::kPmtError2, CheckId::kPidError,
              CheckId::kPcrRepetitionError, CheckId::kPcrDiscontinuityIndicatorError,
              CheckId::kPtsError, CheckId::kSiRepetitionError}) {
            result(id).measure = Measure::kNoPcr;
        }
    }
    report.timing = Timing();
    report.pids = Pids(report.timing);
    return report;
}

StreamTiming StreamMonitor::Timing() const {
    StreamTiming timing;
    timing.hasPcr = clock_ != nullptr;
    const std::optional<Ticks> duration = Time(endOffset_);
    if (!duration || *duration <= 0) {
        return timing;
    }
    timing.duration = duration;
    const double seconds = static_cast<double>(*duration) / kTicksPerSecond;
    timing.totalBitrate = static_cast<double>(packets_) * kBitsPerPacket / seconds;
    timing.netBitrate =
        static_cast<double>(packets_ - flows_[kNullPid].packets) * kBitsPerPacket / seconds;
    return timing;
}

std::vector<PidSummary> StreamMonitor::Pids(const StreamTiming& timing) const {
    std::vector<PidSummary> pids;
    for (std::size_t pid = 0; pid < kPidCount; ++pid) {
        const PidFlow& flow = flows_[pid];
        if (flow.packets == 0 && !flow.streamType) {
            continue;
        }
        PidSummary summary;
        summary.pid = static_cast<std::uint16_t>(pid);
        summary.streamType = flow.streamType;
        summary.what = WhatPid(summary.pid);
        summary.packets = flow.packets;
        if (timing.duration) {
            summary.averageBitrate = static_cast<double>(flow.packets) * kBitsPerPacket /
                                     (static_cast<double>(*timing.duration) / kTicksPerSecond);
        }
        summary.peakBitrate = flow.peak;
        if (const auto track = pcrs_.find(summary.pid); track != pcrs_.end()) {
            summary.maxPcrInterval = track->second.maxInterval;
        }
        pids.push_back(std::move(summary));
    }
    return pids;
}

std::string StreamMonitor::WhatPid(std::uint16_t pid) const {
    const PidFlow& flow = flows_[pid];
    if (flow.streamType) {
        return std::string(flow.what);
    }
    if (flow.pmt) {
        return "PMT";
    }
    if (flow.ca) {
        return "conditional access";
    }
    if (const std::string_view name = FixedPidName(pid); !name.empty()) {
        return std::string(name);
    }
    return flow.referenced ? "named" : "not named";
}
