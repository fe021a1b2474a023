#include "cli/section_check.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "cli/checksum_line.h"
#include "cli/hex_argument.h"
#include "cli/named_input.h"
#include "cli/output.h"
#include "cli/section_text.h"
#include "cli/usage_error.h"
#include "formats/base64.h"
#include "formats/psi_tables.h"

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
                        ": a section is at most 4096 bytes";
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

std::string TableLine(std::span<const std::uint8_t> section) {
    std::string line = "table: " + TableLabel(section[0]);
    if (const auto fields = ReadLongFormFields(section)) {
        char text[96];
        std::snprintf(text, sizeof text, ", table_id_extension 0x%04X, version %u, section %u/%u",
                      fields->tableIdExtension, fields->version, fields->sectionNumber,
                      fields->lastSectionNumber);
        line += text;
    }
    return line + "\n";
}

// What follows the section in the bytes given, said after its length.
std::string AfterSection(std::span<const std::uint8_t> after) {
    if (after.empty()) {
        return {};
    }
    const bool stuffing = std::all_of(after.begin(), after.end(),
                                      [](std::uint8_t byte) { return byte == kStuffingByte; });
    return "; " + Counted(after.size(), "byte", "bytes") + " after it " +
           (stuffing ? "are stuffing (FF)" : "are not part of it");
}

}  // namespace

SectionFindings ExamineSection(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kSectionHeaderSize) {
        return {{},
                "FAILED (" + Counted(bytes.size(), "byte is", "bytes are") +
                    " no section: its header alone is 3)",
                false};
    }
    const SectionHeader header = ReadSectionHeader(bytes.data());
    SectionFindings findings{TableLine(bytes), {}, false};
    const std::string length = "section_length " + std::to_string(header.sectionLength);
    if (const char* problem = SectionLengthProblem(header)) {
        findings.lines += "length: " + length + ": " + problem + "\n";
        findings.verdict = "FAILED (the section_length cannot be)";
        return findings;
    }
    if (bytes.size() < header.Size()) {
        findings.lines += "length: " + length + " makes " +
                          Counted(header.Size(), "byte", "bytes") + ", but only " +
                          std::to_string(bytes.size()) + " are given\n";
        findings.verdict = "FAILED (the section is cut short)";
        return findings;
    }
    const std::span<const std::uint8_t> section = bytes.first(header.Size());
    findings.lines += "length: " + Counted(section.size(), "byte", "bytes") + " (" + length + ")" +
                      AfterSection(bytes.subspan(section.size())) + "\n";
    const SectionCrc crc = CheckSectionCrc(section);
    if (!crc.carried) {
        findings.lines +=
            "CRC: none: " + TableLabel(header.tableId) + " sections of this form carry no CRC\n";
        findings.verdict = "OK (no CRC)";
        findings.passed = true;
    } else if (crc.Verified()) {
        findings.lines += "CRC: " + CrcText(crc.stored) + "\n";
        findings.verdict = "OK";
        findings.passed = true;
    } else {
        findings.lines += "CRC: " + MismatchText(crc, FindCrcMistake(section, std::nullopt)) + "\n";
        findings.verdict = "FAILED";
    }
    return findings;
}

ExitStatus CheckSection(const Options& options) {
    const SectionInput input = SectionFromOptions(options);
    if (input.usage) {
        return UsageError(input.problem);
    }
    const std::string subject = input.name ? ShownName(*input.name) + ": " : "";
    if (!input.problem.empty()) {
        ReportProblem(*input.name, input.problem);
        PrintOut(subject + "FAILED open or read\n");
        return ExitStatus::kFailed;
    }
    const SectionFindings findings = ExamineSection(input.bytes);
    PrintOut(findings.lines + subject + findings.verdict + "\n");
    return OkIf(findings.passed);
}
