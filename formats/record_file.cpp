#include "formats/record_file.h"

#include "formats/address_text.h"
#include "formats/intel_hex.h"
#include "formats/srec.h"

namespace {

// The line without its line break and trailing blanks.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

}  // namespace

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
        if (auto stop = visit(line, record)) {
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
        text, format, [&](std::string_view, const Record& record) -> std::optional<std::string> {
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
