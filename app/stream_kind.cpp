#include "app/stream_kind.h"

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
