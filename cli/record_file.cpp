#include "cli/record_file.h"

#include <cstdio>

#include "cli/hex_digits.h"
#include "cli/intel_hex.h"
#include "cli/srec.h"

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

// The line without its line break and trailing blanks.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

std::variant<std::vector<std::uint8_t>, std::string> DecodeRecordHex(std::string_view digits,
                                                                     std::size_t firstColumn) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (HexDigitValue(digits[i]) < 0) {
            return DescribeCharacter(digits[i]) + " at column " + std::to_string(firstColumn + i) +
                   " is not a hex digit";
        }
    }
    if (digits.size() % 2 != 0) {
        return std::string("the record has an odd number of hex digits");
    }
    std::vector<std::uint8_t> bytes(digits.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(HexDigitValue(digits[2 * i]) << 4 |
                                             HexDigitValue(digits[2 * i + 1]));
    }
    return bytes;
}

std::string EncodeRecord(RecordFormat format, char mark, std::span<const std::uint8_t> raw) {
    unsigned sum = 0;
    for (std::size_t i = 0; i + 1 < raw.size(); ++i) {
        sum += raw[i];
    }
    // Intel HEX records add up to 0, S-records to FF.
    const auto checksum =
        static_cast<std::uint8_t>(format == RecordFormat::kIntelHex ? 0x100 - (sum & 0xFF) : ~sum);
    std::string line(1, mark == ':' ? ':' : 'S');
    if (mark != ':') {
        line += mark;
    }
    for (std::size_t i = 0; i + 1 < raw.size(); ++i) {
        line += kDigits[raw[i] >> 4];
        line += kDigits[raw[i] & 0xF];
    }
    line += kDigits[checksum >> 4];
    line += kDigits[checksum & 0xF];
    return line;
}

std::string HexAddress(std::uint64_t address) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(address));
    return text;
}

std::optional<RecordFileError> ForEachRecord(std::string_view text, RecordFormat format,
                                             const RecordVisitor& visit) {
    IntelHexState intelHex;
    std::size_t lineNumber = 0;
    std::size_t endLine = 0;
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, lineEnd));
        text.remove_prefix(lineEnd == std::string_view::npos ? text.size() : lineEnd + 1);
        ++lineNumber;
        if (line.empty()) {
            continue;
        }
        if (endLine != 0) {
            return RecordFileError{
                lineNumber, "a record after the end record of line " + std::to_string(endLine)};
        }
        auto decoded = format == RecordFormat::kIntelHex ? DecodeIntelHexRecord(line, intelHex)
                                                         : DecodeSrecRecord(line);
        if (const auto* error = std::get_if<std::string>(&decoded)) {
            return RecordFileError{lineNumber, *error};
        }
        const Record& record = std::get<Record>(decoded);
        if (auto stop = visit(lineNumber, line, record)) {
            return RecordFileError{lineNumber, *stop};
        }
        if (record.kind == Record::Kind::kEnd) {
            endLine = lineNumber;
        }
    }
    if (endLine == 0) {
        return RecordFileError{std::max<std::size_t>(lineNumber, 1),
                               "the file ends without an end record"};
    }
    return std::nullopt;
}

std::variant<MemoryImage, RecordFileError> ReadRecordImage(std::string_view text,
                                                           RecordFormat format) {
    MemoryImage image;
    const auto error = ForEachRecord(
        text, format,
        [&](std::size_t, std::string_view, const Record& record) -> std::optional<std::string> {
            if (record.kind != Record::Kind::kData) {
                return std::nullopt;
            }
            if (auto conflict = image.Write(record.address, record.Data())) {
                return "writes a different byte at " + HexAddress(*conflict) +
                       " than an earlier record";
            }
            return std::nullopt;
        });
    if (error) {
        return *error;
    }
    return image;
}
