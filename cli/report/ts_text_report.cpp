#include "cli/report/ts_text_report.h"

#include <cinttypes>
#include <cstdio>

#include "cli/report/cue_text.h"
#include "cli/report/output.h"
#include "cli/report/section_text.h"
#include "cli/report/ts_check_text.h"
#include "formats/checksum_line.h"
#include "formats/psi_tables.h"

namespace {

constexpr const char* kTableHeader =
    "  PID     table                 sections   CRC OK  CRC bad   no CRC  incomplete\n";

// The table column: the table, or how many table ids the row folds together.
std::string TableColumn(const TableCounts& counts) {
    if (counts.foldedIds != 0) {
        return "other (" + Counted(counts.foldedIds, "id", "ids") + ")";
    }
    return TableLabel(counts.tableId);
}

std::string TableRow(const TableCounts& counts) {
    char row[160];
    std::snprintf(row, sizeof row,
                  "  %-6s  %-20s %9" PRIu64 " %8" PRIu64 " %8" PRIu64 " %8" PRIu64 " %11" PRIu64
                  "\n",
                  PidText(counts.pid).c_str(), TableColumn(counts).c_str(), counts.sections,
                  counts.crcOk, counts.crcBad, counts.noCrc, counts.incomplete);
    return row;
}

std::string StreamLines(const StreamReport& report) {
    std::string lines;
    if (report.skippedBytes != 0) {
        lines += "  skipped " + Counted(report.skippedBytes, "byte", "bytes") +
                 " before the first sync byte\n";
    }
    if (report.syncLosses != 0) {
        lines += "  lost the sync " + Counted(report.syncLosses, "time", "times") + ", skipped " +
                 Counted(report.resyncBytes, "byte", "bytes") + " to find it again\n";
    }
    if (report.trailingBytes != 0) {
        lines += "  the last " + Counted(report.trailingBytes, "byte is", "bytes are") +
                 " not a whole packet\n";
    }
    return lines;
}

std::string TroubleLine(const PidTrouble& trouble) {
    std::string parts;
    const auto add = [&](std::uint64_t count, std::string_view one, std::string_view many) {
        if (count != 0) {
            parts += (parts.empty() ? "" : ", ") + Counted(count, one, many);
        }
    };
    add(trouble.continuityJumps, "continuity jump", "continuity jumps");
    add(trouble.transportErrors, "packet with the transport_error_indicator",
        "packets with the transport_error_indicator");
    add(trouble.scrambled, "scrambled packet skipped", "scrambled packets skipped");
    add(trouble.malformed, "adaptation field longer than its packet",
        "adaptation fields longer than their packets");
    add(trouble.brokenLengths, "section_length beyond its limits",
        "section_lengths beyond their limits");
    add(trouble.pointersPastPacket, "pointer_field past the packet",
        "pointer_fields past their packets");
    return "  PID " + PidText(trouble.pid) + ": " + parts + "\n";
}

std::string BadLine(const BadSection& bad) {
    return "  bad CRC at packet " + std::to_string(bad.packet) + " (offset " +
           std::to_string(bad.offset) + "): PID " + PidText(bad.pid) + ", " +
           TableLabel(bad.tableId) + FieldsText(bad.fields) + ": " +
           MismatchText(bad.crc, bad.mistake) + "\n";
}

// The bad sections in stream order, then the count of those not listed on each PID.
std::string BadLines(const StreamReport& report) {
    std::string lines;
    for (const BadSection& bad : report.badSections) {
        lines += BadLine(bad);
    }
    for (const UnlistedBad& unlisted : report.unlistedBad) {
        lines += "  ... " + std::to_string(unlisted.count) + " more on PID " +
                 PidText(unlisted.pid) + "\n";
    }
    return lines;
}

// The cues in stream order, then how many more there were.
std::string CueLines(const StreamReport& report) {
    std::string lines;
    for (const CueRecord& cue : report.cues) {
        const std::string time = cue.time ? StreamTimeText(*cue.time) : "no stream time";
        lines += "  cue: " + CueLine(cue.cue, cue.pid, cue.packet, time) + "\n";
    }
    if (report.unlistedCues != 0) {
        lines += "  ... " + Counted(report.unlistedCues, "more cue", "more cues") + "\n";
    }
    return lines;
}

Verdict StreamVerdict(const StreamCheck& check, bool strict) {
    if (!check.report) {
        return {check.failure, check.problem};
    }
    const TableCounts totals = Totals(*check.report);
    return {check.Passed(strict) ? Outcome::kOk : Outcome::kFailed,
            Counted(totals.sections, "section", "sections") + ": " + std::to_string(totals.crcOk) +
                " CRC OK, " + std::to_string(totals.crcBad) + " CRC bad, " +
                std::to_string(totals.noCrc) + " no CRC, " + std::to_string(totals.incomplete) +
                " incomplete"};
}

}  // namespace

std::string TsTextReport(const StreamCheck& check, bool strict) {
    if (!check.report) {
        return VerdictLine(check.name, StreamVerdict(check, strict));
    }
    const StreamReport& report = *check.report;
    std::string text = ShownName(check.name) + ": " + std::to_string(report.packetSize) +
                       "-byte packets, " + Counted(report.packets, "packet", "packets") + "\n";
    text += StreamLines(report);
    text += kTableHeader;
    for (const TableCounts& counts : report.tables) {
        text += TableRow(counts);
    }
    for (const PidTrouble& trouble : report.troubles) {
        text += TroubleLine(trouble);
    }
    text += BadLines(report);
    text += CueLines(report);
    text += CheckBlock(report.checks);
    return text + VerdictLine(check.name, StreamVerdict(check, strict));
}
