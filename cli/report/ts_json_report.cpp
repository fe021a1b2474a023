#include "cli/report/ts_json_report.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "cli/report/cue_json.h"
#include "cli/report/section_text.h"
#include "cli/report/ts_check_json.h"
#include "formats/psi_tables.h"

namespace {

// Keys stay in the order they are written: the name first, then the facts as the text report
// gives them. The document is written a stream at a time in the layout of nlohmann's dump with
// an indent of 2, so that only one stream's report is held.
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

// A row of the other table ids of a PID says how many it folds in place of which one it is.
json TableJson(const TableCounts& counts) {
    json table = {{"pid", counts.pid}};
    if (counts.foldedIds != 0) {
        table.update({{"table_ids", counts.foldedIds}, {"table", "other"}});
    } else {
        table.update({{"table_id", counts.tableId}, {"table", TableName(counts.tableId)}});
    }
    table.update(CountsJson(counts));
    return table;
}

json TroubleJson(const PidTrouble& trouble) {
    return {{"pid", trouble.pid},
            {"continuity_jumps", trouble.continuityJumps},
            {"transport_errors", trouble.transportErrors},
            {"scrambled", trouble.scrambled},
            {"malformed_adaptation_fields", trouble.malformed},
            {"broken_section_lengths", trouble.brokenLengths},
            {"pointer_fields_past_packet", trouble.pointersPastPacket}};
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

// Where the cue was, then its fields.
json CueRecordJson(const CueRecord& cue) {
    json record = {{"pid", cue.pid}, {"packet", cue.packet}, {"offset", cue.offset}};
    if (cue.time) {
        record["time"] = CheckSeconds(*cue.time);
    }
    record.update(CueJson(cue.cue));
    return record;
}

// A line break and the indentation of a line depth levels deep.
std::string LineBreak(int depth) {
    std::string text(1 + 2 * static_cast<std::size_t>(depth), ' ');
    text[0] = '\n';
    return text;
}

// nlohmann's dump with an indent of 2, of a value nested depth levels deep in a document. File
// names are bytes on Linux: any that are not UTF-8 are shown with replacement characters.
std::string Dumped(const json& value, int depth) {
    const std::string flat = value.dump(2, ' ', false, json::error_handler_t::replace);
    const std::string lineBreak = LineBreak(depth);
    std::string text;
    text.reserve(flat.size());
    for (const char c : flat) {
        // Strings are escaped in a dump: every line feed in it ends a line of the layout.
        if (c == '\n') {
            text += lineBreak;
        } else {
            text += c;
        }
    }
    return text;
}

// The start of a member of an object depth levels deep: its line and its key.
std::string MemberStart(int depth, std::string_view key) {
    std::string text = LineBreak(depth + 1);
    text += Dumped(key, 0);
    text += ": ";
    return text;
}

// The text of one JSON object as Dumped lays it out, written member by member, so that the long
// arrays of a stream with many PIDs never become json values as a whole.
class ObjectText {
  public:
    explicit ObjectText(int depth) : depth_(depth) {}

    void Add(std::string_view key, const json& value) {
        Key(key);
        text_ += Dumped(value, depth_ + 1);
    }

    // compact: each item on one line, as the rows of a table.
    template <typename Item, typename ToJson>
    void AddArray(std::string_view key, const std::vector<Item>& items, ToJson toJson,
                  bool compact = false) {
        Key(key);
        if (items.empty()) {
            text_ += "[]";
            return;
        }
        const char* separator = "[";
        for (const Item& item : items) {
            text_ += separator;
            text_ += LineBreak(depth_ + 2);
            text_ += compact ? toJson(item).dump(-1, ' ', false, json::error_handler_t::replace)
                             : Dumped(toJson(item), depth_ + 2);
            separator = ",";
        }
        text_ += LineBreak(depth_ + 1);
        text_ += "]";
    }

    // A stream with many PIDs makes a long text: it is handed over, not copied.
    std::string Close() && {
        text_ += LineBreak(depth_);
        text_ += "}";
        return std::move(text_);
    }

  private:
    void Key(std::string_view key) {
        if (text_.size() > 1) {
            text_ += ",";
        }
        text_ += MemberStart(depth_, key);
    }

    int depth_;
    std::string text_ = "{";
};

// A stream's object, at its depth in the document: in "streams", in the document.
constexpr int kStreamDepth = 2;

}  // namespace

std::string TsJsonStart() {
    std::string text = "{";
    text += MemberStart(0, "streams");
    return text + "[";
}

std::string TsJsonStream(const StreamCheck& check, bool strict, bool first) {
    ObjectText stream(kStreamDepth);
    stream.Add("name", check.name);
    if (!check.report) {
        stream.Add("result", ResultText(false));
        stream.Add("error", check.problem);
    } else {
        const StreamReport& report = *check.report;
        stream.Add("packet_size", report.packetSize);
        stream.Add("packets", report.packets);
        stream.Add("skipped_bytes", report.skippedBytes);
        stream.Add("sync_losses", report.syncLosses);
        stream.Add("resync_bytes", report.resyncBytes);
        stream.Add("trailing_bytes", report.trailingBytes);
        stream.AddArray("tables", report.tables, TableJson);
        stream.AddArray("pid_trouble", report.troubles, TroubleJson);
        stream.AddArray("bad_sections", report.badSections, BadJson);
        stream.AddArray("unlisted_bad_sections", report.unlistedBad, [](const UnlistedBad& u) {
            return json{{"pid", u.pid}, {"count", u.count}};
        });
        stream.AddArray("cues", report.cues, CueRecordJson);
        stream.Add("unlisted_cues", report.unlistedCues);
        stream.AddArray("checks",
                        std::vector(report.checks.checks.begin(), report.checks.checks.end()),
                        CheckJson);
        // A stream may have thousands of PIDs: a line each keeps the document small.
        stream.AddArray("pids", report.checks.pids, PidJson, true);
        stream.Add("timing", TimingJson(report.checks.timing));
        stream.Add("result", ResultText(check.Passed(strict)));
        stream.Add("totals", CountsJson(Totals(report)));
    }
    std::string text = first ? "" : ",";
    text += LineBreak(kStreamDepth);
    return text + std::move(stream).Close();
}

std::string TsJsonEnd(bool anyStream, bool strict, bool allPassed) {
    std::string text = anyStream ? LineBreak(1) : "";
    text += "],";
    text += MemberStart(0, "strict") + Dumped(strict, 1) + ",";
    text += MemberStart(0, "result") + Dumped(ResultText(allPassed), 1);
    return text + "\n}\n";
}
