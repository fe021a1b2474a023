#include "cli/report/ts_json_report.h"

#include <nlohmann/json.hpp>

#include "cli/report/section_text.h"
#include "formats/psi_tables.h"

namespace {

// Keys stay in the order they are written: the name first, then the facts as the text report
// gives them.
using json = nlohmann::ordered_json;

const char* ResultText(bool passed) {
    return passed ? "OK" : "FAILED";
}

const char* MistakeName(CrcMistake::Kind kind) {
    switch (kind) {
        case CrcMistake::Kind::kPointerFieldIncluded:
            return "pointer_field_included";
        case CrcMistake::Kind::kWithoutHeader:
            return "without_header";
        case CrcMistake::Kind::kRelated:
            return "related";
        case CrcMistake::Kind::kUnknown:
            break;
    }
    return "unknown";
}

json CountsJson(const TableCounts& counts) {
    return {{"sections", counts.sections},
            {"crc_ok", counts.crcOk},
            {"crc_bad", counts.crcBad},
            {"no_crc", counts.noCrc},
            {"incomplete", counts.incomplete}};
}

json TableJson(const TableCounts& counts) {
    json table = {
        {"pid", counts.pid}, {"table_id", counts.tableId}, {"table", TableName(counts.tableId)}};
    table.update(CountsJson(counts));
    return table;
}

json TroubleJson(const PidTrouble& trouble) {
    return {{"pid", trouble.pid},
            {"continuity_jumps", trouble.continuityJumps},
            {"transport_errors", trouble.transportErrors},
            {"scrambled", trouble.scrambled},
            {"malformed_adaptation_fields", trouble.malformed},
            {"broken_section_lengths", trouble.brokenLengths}};
}

json BadJson(const BadSection& bad) {
    json section = {{"packet", bad.packet},
                    {"offset", bad.offset},
                    {"pid", bad.pid},
                    {"table_id", bad.tableId},
                    {"table", TableName(bad.tableId)}};
    if (bad.fields) {
        section.update({{"table_id_extension", bad.fields->tableIdExtension},
                        {"version", bad.fields->version},
                        {"section_number", bad.fields->sectionNumber},
                        {"last_section_number", bad.fields->lastSectionNumber}});
    }
    section.update({{"stored", CrcText(bad.crc.stored)},
                    {"computed", CrcText(bad.crc.computed)},
                    {"mistake", MistakeName(bad.mistake.kind)}});
    if (bad.mistake.kind == CrcMistake::Kind::kRelated) {
        section["related_model"] = RelatedModelName(bad.mistake.related);
    }
    section["explanation"] = MistakeText(bad.mistake);
    return section;
}

template <typename Item, typename ToJson>
json ArrayOf(const std::vector<Item>& items, ToJson toJson) {
    json array = json::array();
    for (const Item& item : items) {
        array.push_back(toJson(item));
    }
    return array;
}

json StreamJson(const StreamCheck& check, bool strict) {
    json stream = {{"name", check.name}};
    if (!check.report) {
        stream.update({{"result", ResultText(false)}, {"error", check.problem}});
        return stream;
    }
    const StreamReport& report = *check.report;
    stream.update(
        {{"packet_size", report.packetSize},
         {"packets", report.packets},
         {"skipped_bytes", report.skippedBytes},
         {"sync_losses", report.syncLosses},
         {"resync_bytes", report.resyncBytes},
         {"trailing_bytes", report.trailingBytes},
         {"tables", ArrayOf(report.tables, TableJson)},
         {"pid_trouble", ArrayOf(report.troubles, TroubleJson)},
         {"bad_sections", ArrayOf(report.badSections, BadJson)},
         {"unlisted_bad_sections", ArrayOf(report.unlistedBad,
                                           [](const UnlistedBad& u) {
                                               return json{{"pid", u.pid}, {"count", u.count}};
                                           })},
         {"result", ResultText(check.Passed(strict))},
         {"totals", CountsJson(Totals(report))}});
    return stream;
}

}  // namespace

std::string TsJsonReport(const std::vector<StreamCheck>& checks, bool strict) {
    bool allPassed = true;
    json streams = json::array();
    for (const StreamCheck& check : checks) {
        allPassed = allPassed && check.Passed(strict);
        streams.push_back(StreamJson(check, strict));
    }
    const json document = {
        {"streams", streams}, {"strict", strict}, {"result", ResultText(allPassed)}};
    // File names are bytes on Linux: any that are not UTF-8 are shown with replacement characters.
    return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}
