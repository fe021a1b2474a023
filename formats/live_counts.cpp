#include "formats/live_counts.h"

#include <algorithm>

LiveCounts LiveCounts::operator-(const LiveCounts& earlier) const {
    return {datagrams - earlier.datagrams,
            packets - earlier.packets,
            nullPackets - earlier.nullPackets,
            continuityErrors - earlier.continuityErrors,
            transportErrors - earlier.transportErrors,
            syncLosses - earlier.syncLosses,
            crcErrors - earlier.crcErrors,
            priorityOneErrors - earlier.priorityOneErrors,
            priorityTwoErrors - earlier.priorityTwoErrors,
            localDrops - earlier.localDrops,
            oddDatagrams - earlier.oddDatagrams,
            rtpLost - earlier.rtpLost,
            rtpReordered - earlier.rtpReordered,
            srtLost - earlier.srtLost,
            srtRetransmitted - earlier.srtRetransmitted,
            srtDropped - earlier.srtDropped};
}

AnalysisCounts CountsOfReport(const StreamReport& report) {
    const auto& checks = report.checks.checks;
    AnalysisCounts counts;
    counts.continuityErrors = checks[std::size_t(CheckId::kContinuityCountError)].count;
    counts.transportErrors = checks[std::size_t(CheckId::kTransportError)].count;
    counts.syncLosses = report.syncLosses;
    counts.crcErrors = Totals(report).crcBad;
    for (const CheckResult& check : checks) {
        if (CheckPriority(check.id) == 1) {
            counts.priorityOneErrors += check.count;
        } else if (CheckPriority(check.id) == 2) {
            counts.priorityTwoErrors += check.count;
        }
    }
    return counts;
}

std::vector<PidCount> ContinuityByPid(const StreamReport& report) {
    std::vector<PidCount> counts;
    for (const PidTrouble& trouble : report.troubles) {
        if (trouble.continuityJumps != 0) {
            counts.push_back({trouble.pid, trouble.continuityJumps});
        }
    }
    return counts;
}

std::vector<PidCount> PidCountsSince(const std::vector<PidCount>& later,
                                     const std::vector<PidCount>& earlier) {
    std::vector<PidCount> grown;
    for (const PidCount& now : later) {
        const auto before = std::find_if(earlier.begin(), earlier.end(),
                                         [&](const PidCount& then) { return then.pid == now.pid; });
        const std::uint64_t was = before == earlier.end() ? 0 : before->count;
        if (now.count > was) {
            grown.push_back({now.pid, now.count - was});
        }
    }
    return grown;
}
