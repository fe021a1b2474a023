#include "app/stream_kind.h"

#include <algorithm>

#include "formats/ts_reader.h"

std::optional<StreamFacts> ReadStreamFacts(std::span<const std::uint8_t> first,
                                           KindReader& reader) {
    TransportStreamReader stream({});
    for (auto chunk = first; !chunk.empty(); chunk = reader.Next()) {
        if (!stream.Feed(chunk)) {
            break;
        }
    }
    stream.Finish();
    if (!stream.IsTransportStream()) {
        return std::nullopt;
    }
    StreamReport report = stream.Report();
    std::optional<BadSection> firstBad;
    if (!report.badSections.empty()) {
        firstBad = report.badSections.front();
    }
    return StreamFacts{report.packetSize, report.packets, std::move(report.tables), firstBad};
}

std::vector<TableCounts> CountsByPid(const StreamFacts& stream) {
    std::vector<TableCounts> pids;
    for (auto first = stream.tables.begin(); first != stream.tables.end();) {
        const auto last = std::find_if(first, stream.tables.end(), [&](const TableCounts& table) {
            return table.pid != first->pid;
        });
        StreamReport tablesOfPid;
        tablesOfPid.tables.assign(first, last);
        pids.push_back(Totals(tablesOfPid));
        pids.back().pid = first->pid;
        first = last;
    }
    return pids;
}
