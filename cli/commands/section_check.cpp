#include "cli/commands/section_check.h"

#include <optional>
#include <variant>
#include <vector>

#include "cli/input/hex_argument.h"
#include "cli/input/named_input.h"
#include "cli/report/cue_text.h"
#include "cli/report/output.h"
#include "cli/report/section_text.h"
#include "cli/report/usage_error.h"
#include "cli/report/verdict.h"
#include "formats/base64.h"
#include "formats/psi_ids.h"
#include "formats/psi_tables.h"
#include "formats/scte35_cue.h"
#include "formats/section_examination.h"

namespace {

// More than the longest section and the stuffing a dump may hold after it.
constexpr std::size_t kLargestSectionFile = 64 << 10;

struct SectionInput {
    std::vector<std::uint8_t> bytes;
    std::optional<std::string> name;  // the file, when the section came from one
    std::string problem;              // it could not be read
    bool usage = false;               // the problem is one with the arguments
};

SectionInput ReadSectionFile(const std::string& name) {
    SectionInput input{{}, name, {}, false};
    bool tooLarge = false;
    const InputReading reading = ReadInput(name, 0, [&](std::span<const std::uint8_t> bytes) {
        if (input.bytes.size() + bytes.size() > kLargestSectionFile) {
            tooLarge = true;
            return false;
        }
        input.bytes.insert(input.bytes.end(), bytes.begin(), bytes.end());
        return true;
    });
    if (!reading.error.empty()) {
        input.problem = reading.error;
    } else if (tooLarge) {
        input.problem = "larger than " + Counted(kLargestSectionFile, "byte", "bytes") +
                        ": a section is at most " + std::to_string(kLargestSectionSize) + " bytes";
    }
    return input;
}

SectionInput SectionFromOptions(const Options& options) {
    if (!options.hex.empty()) {
        HexDigits decoded = DecodeHexDigits(options.hex.front());
        if (decoded.problem != HexProblem::kNone) {
            return {{}, std::nullopt, DescribeHexProblem(options.hex.front(), decoded), true};
        }
        return {std::move(decoded.bytes), std::nullopt, {}, false};
    }
    if (options.base64) {
        auto decoded = DecodeBase64(*options.base64);
        if (const auto* problem = std::get_if<Base64Problem>(&decoded)) {
            return {{}, std::nullopt, "--base64: " + problem->message, true};
        }
        return {std::move(std::get<std::vector<std::uint8_t>>(decoded)), std::nullopt, {}, false};
    }
    return ReadSectionFile(options.files.front());
}

// What follows the section in the bytes given: "8 bytes after it are stuffing (FF)".
std::string AfterSection(const SectionExamination& examination) {
    return Counted(examination.after, "byte", "bytes") + " after it " +
           (examination.afterIsStuffing ? "are stuffing (FF)" : "are not part of it");
}

std::string CrcLine(const SectionExamination& examination) {
    const SectionCrc& crc = examination.crc;
    if (!crc.carried) {
        return "CRC: none: " + TableLabel(examination.frame.header.tableId) +
               " sections of this form carry no CRC\n";
    }
    if (crc.Verified()) {
        return "CRC: " + CrcText(crc.stored) + "\n";
    }
    return "CRC: " + MismatchText(crc, examination.mistake) + "\n";
}

// What --section says of the bytes given: lines about the section, and its verdict.
struct SectionFindings {
    std::string lines;
    Verdict verdict;
};

SectionFindings DescribeSection(const SectionExamination& examination) {
    const SectionFrame& frame = examination.frame;
    if (frame.kind == SectionFrame::Kind::kNoHeader) {
        return {{},
                {Outcome::kTooShort, Counted(examination.given, "byte is", "bytes are") +
                                         " no section: its header alone is " +
                                         std::to_string(kSectionHeaderSize)}};
    }
    SectionFindings findings{
        "table: " + TableLabel(frame.header.tableId) + FieldsText(examination.fields) + "\n", {}};
    const std::string length = "section_length " + std::to_string(frame.header.sectionLength);
    switch (frame.kind) {
        case SectionFrame::Kind::kBrokenLength:
            findings.lines += "length: " + length + ": " + frame.problem + "\n";
            findings.verdict = {Outcome::kFailed, "the section_length cannot be"};
            return findings;
        case SectionFrame::Kind::kCutShort:
            findings.lines += "length: " + length + " makes " +
                              Counted(frame.header.Size(), "byte", "bytes") + ", but only " +
                              std::to_string(examination.given) + " are given\n";
            findings.verdict = {Outcome::kTooShort, "the section is cut short"};
            return findings;
        case SectionFrame::Kind::kNoHeader:
        case SectionFrame::Kind::kWhole:
            break;
    }
    findings.lines += "length: " + Counted(frame.header.Size(), "byte", "bytes") + " (" + length +
                      ")" + (examination.after != 0 ? "; " + AfterSection(examination) : "") +
                      "\n" + CrcLine(examination);
    if (examination.Passed()) {
        findings.verdict = {Outcome::kOk, examination.crc.carried ? "" : "no CRC"};
    } else if (examination.MoreThanTheSection()) {
        findings.verdict = {Outcome::kFailed, AfterSection(examination)};
    } else {
        findings.verdict = {Outcome::kFailed, {}};
    }
    return findings;
}

// A whole SCTE-35 cue's fields, whatever its CRC: a cue with a bad CRC is shown as it stands.
std::string CueFindings(const SectionExamination& examination,
                        std::span<const std::uint8_t> bytes) {
    const SectionFrame& frame = examination.frame;
    if (frame.kind != SectionFrame::Kind::kWhole || frame.header.tableId != kSpliceInfoId) {
        return {};
    }
    return CueLines(DecodeSpliceInfo(bytes.first(frame.header.Size())));
}

}  // namespace

ExitStatus CheckSection(const Options& options) {
    const SectionInput input = SectionFromOptions(options);
    if (input.usage) {
        return UsageError(input.problem);
    }
    if (!input.problem.empty()) {
        ReportProblem(*input.name, input.problem);
        PrintOut(VerdictLine(input.name, {Outcome::kUnreadable, {}}));
        return ExitStatus::kFailed;
    }
    const SectionExamination examination = ExamineSection(input.bytes);
    const SectionFindings findings = DescribeSection(examination);
    PrintOut(findings.lines + CueFindings(examination, input.bytes) +
             VerdictLine(input.name, findings.verdict));
    return OkIf(findings.verdict.Passed());
}
