#include "cli/commands/ts_check.h"

#include <new>
#include <vector>

#include "cli/input/named_input.h"
#include "cli/report/output.h"
#include "cli/report/stream_check.h"
#include "cli/report/ts_json_report.h"
#include "cli/report/ts_text_report.h"
#include "formats/ts_reader.h"

namespace {

std::string NoSyncText(std::uint64_t searched, const std::optional<std::size_t>& packetSize) {
    if (searched == 0) {
        return "it is empty, no transport stream";
    }
    const std::string spacing =
        packetSize ? std::to_string(*packetSize) + "-byte" : "188-, 192- or 204-byte";
    return "no sync byte at " + spacing + " spacing in the first " +
           Counted(searched, "byte", "bytes");
}

StreamCheck ReadStream(const std::string& name, const Options& options) {
    TsReaderSettings settings;
    if (options.packetSize) {
        settings.layout = LayoutOfSize(*options.packetSize);
    }
    settings.tablePids = options.pids;
    settings.limits.pcr = options.pcrLimitMs * kTicksPerMillisecond;
    settings.limits.pts = options.ptsLimitMs * kTicksPerMillisecond;
    settings.limits.pidTimeout = options.pidTimeoutSeconds * kTicksPerSecond;
    TransportStreamReader reader(settings);
    const InputReading reading = FeedStream(name, settings.layout, reader);
    if (!reading.error.empty()) {
        return {name, reading.error, Outcome::kUnreadable, std::nullopt};
    }
    reader.Finish();
    if (!reader.IsTransportStream()) {
        return {name, NoSyncText(reader.BytesSearched(), options.packetSize), Outcome::kNotAStream,
                std::nullopt};
    }
    return {name, {}, Outcome::kUnreadable, reader.Report()};
}

StreamCheck CheckStream(const std::string& name, const Options& options) {
    StreamCheck check;
    try {
        check = ReadStream(name, options);
    } catch (const std::bad_alloc&) {
        check = {name, std::string(kNotEnoughMemory), Outcome::kUnreadable, std::nullopt};
    }
    if (!check.problem.empty()) {
        ReportProblem(name, check.problem);
    }
    return check;
}

}  // namespace

InputReading FeedStream(const std::string& name, const std::optional<PacketLayout>& layout,
                        TransportStreamReader& reader, const AheadSizes& sizes) {
    const std::span<const PacketLayout> layouts =
        layout ? std::span<const PacketLayout>(&*layout, 1)
               : std::span<const PacketLayout>(kPacketLayouts);
    std::vector<PacketHeaders> headers(sizes.ahead);
    std::vector<SectionFacts> sections(sizes.ahead);
    return ReadInputAhead(
        name,
        [&](std::size_t slot, std::span<const std::uint8_t> bytes) {
            headers[slot].Find(bytes, layouts);
            sections[slot].Find(bytes, headers[slot]);
        },
        [&](std::optional<std::size_t> slot, std::span<const std::uint8_t> bytes) {
            return slot ? reader.Feed(bytes, headers[*slot], sections[*slot]) : reader.Feed(bytes);
        },
        sizes);
}

ExitStatus CheckTransportStreams(const Options& options) {
    // Each stream's report is printed as soon as it is read, so that only one is held.
    if (options.json) {
        PrintOut(TsJsonStart());
    }
    bool allPassed = true;
    bool first = true;
    for (const std::string& name : options.files) {
        const StreamCheck check = CheckStream(name, options);
        allPassed = check.Passed(options.strict) && allPassed;
        PrintOut(options.json ? TsJsonStream(check, options.strict, first)
                              : TsTextReport(check, options.strict));
        first = false;
    }
    if (options.json) {
        PrintOut(TsJsonEnd(!options.files.empty(), options.strict, allPassed));
    }
    return OkIf(allPassed);
}
