#include "formats/record_file.h"

#include <algorithm>
#include <utility>

#include "formats/address_text.h"
#include "formats/intel_hex.h"
#include "formats/srec.h"

namespace {

// No record is this long (255 data bytes make some 520 characters): a longer line is broken
// and is not held.
constexpr std::size_t kMaxRecordLine = 4096;

// The line without its line break and trailing blanks.
std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

// Checks and hands on the records of a file line by line.
class RecordLines {
  public:
    RecordLines(RecordFormat format, const RecordVisitor& visit) : format_(format), visit_(visit) {}

    std::optional<RecordFileError> Line(std::string_view text) {
        ++lineNumber_;
        const std::string_view line = Trimmed(text);
        if (line.empty()) {
            return std::nullopt;
        }
        if (endLine_ != 0) {
            return Error("a record after the end record of line " + std::to_string(endLine_));
        }
        auto decoded = format_ == RecordFormat::kIntelHex ? DecodeIntelHexRecord(line, intelHex_)
                                                          : DecodeSrecRecord(line);
        if (const auto* error = std::get_if<std::string>(&decoded)) {
            return Error(*error);
        }
        const Record& record = std::get<Record>(decoded);
        if (record.kind == Record::Kind::kCount && record.address != dataRecords_) {
            return Error("the count record says " + std::to_string(record.address) +
                         " data records, the file holds " + std::to_string(dataRecords_));
        }
        if (auto stop = visit_(lineNumber_, line, record)) {
            return Error(*stop);
        }
        dataRecords_ += record.kind == Record::Kind::kData ? 1 : 0;
        if (record.kind == Record::Kind::kEnd) {
            endLine_ = lineNumber_;
        }
        return std::nullopt;
    }

    std::optional<RecordFileError> TooLong() {
        ++lineNumber_;
        return Error("the line is longer than any record");
    }

    std::optional<RecordFileError> End() const {
        if (endLine_ == 0) {
            return RecordFileError{std::max<std::size_t>(lineNumber_, 1),
                                   "the file ends without an end record"};
        }
        return std::nullopt;
    }

  private:
    RecordFileError Error(std::string message) const { return {lineNumber_, std::move(message)}; }

    RecordFormat format_;
    const RecordVisitor& visit_;
    IntelHexState intelHex_;
    std::size_t lineNumber_ = 0;
    std::size_t endLine_ = 0;
    std::uint64_t dataRecords_ = 0;
};

}  // namespace

TextSource TextOf(std::string_view text) {
    return [text](const std::function<bool(std::string_view)>& take) { take(text); };
}

std::optional<RecordFileError> ForEachRecord(const TextSource& text, RecordFormat format,
                                             const RecordVisitor& visit) {
    RecordLines records(format, visit);
    std::optional<RecordFileError> error;
    std::string pending;  // the start of a line that the next chunk ends
    text([&](std::string_view chunk) {
        for (std::size_t lineEnd; !error && (lineEnd = chunk.find('\n')) != chunk.npos;) {
            if (pending.size() + lineEnd > kMaxRecordLine) {
                error = records.TooLong();
            } else if (pending.empty()) {
                error = records.Line(chunk.substr(0, lineEnd));
            } else {
                pending.append(chunk.substr(0, lineEnd));
                error = records.Line(pending);
                pending.clear();
            }
            chunk.remove_prefix(lineEnd + 1);
        }
        if (!error && pending.size() + chunk.size() > kMaxRecordLine) {
            error = records.TooLong();
        }
        pending.append(error ? std::string_view() : chunk);
        return !error;
    });
    if (!error && !pending.empty()) {
        error = records.Line(pending);
    }
    return error ? error : records.End();
}

std::variant<MemoryImage, RecordFileError> ReadRecordImage(const TextSource& text,
                                                           RecordFormat format) {
    std::vector<ImageOrigin> origins;
    return ReadRecordImage(text, format, origins);
}

std::variant<MemoryImage, RecordFileError> ReadRecordImage(const TextSource& text,
                                                           RecordFormat format,
                                                           std::vector<ImageOrigin>& origins) {
    MemoryImage image;
    const auto error = ForEachRecord(
        text, format,
        [&](std::size_t number, std::string_view,
            const Record& record) -> std::optional<std::string> {
            if (record.kind != Record::Kind::kData) {
                return std::nullopt;
            }
            for (const auto& [address, bytes] : record.Runs()) {
                if (auto conflict = image.Write(address, bytes)) {
                    return "writes a different byte at " + HexAddress(*conflict) +
                           " than an earlier record";
                }
                NoteOrigin(origins, {address, address + bytes.size(), "line", number, number});
            }
            return std::nullopt;
        });
    if (error) {
        return *error;
    }
    return image;
}
