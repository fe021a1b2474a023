#include "formats/record_file_writer.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "formats/intel_hex.h"
#include "formats/srec.h"

namespace {

// No record holds more data bytes than the new ones get.
constexpr std::uint64_t kNewRecordBytes = 16;

std::string LineBreakOf(std::string_view text) {
    const std::size_t end = text.find('\n');
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

char SrecTypeFor(std::uint64_t end) {
    return end <= 0x10000 ? '1' : end <= 0x1000000 ? '2' : '3';
}

// The data record's line with the bytes that image holds at its addresses.
std::string DataLine(std::string_view line, const Record& record, RecordFormat format,
                     const MemoryImage& image) {
    std::vector<std::uint8_t> raw = record.raw;
    for (const Record::Run& run : record.Runs()) {
        image.Read(run.address, std::span(raw).subspan(
                                    static_cast<std::size_t>(run.bytes.data() - record.raw.data()),
                                    run.bytes.size()));
    }
    return raw == record.raw ? std::string(line) : EncodeRecord(format, record.mark, raw);
}

// The S-record count line for count data records, in a wider type when its own is too narrow.
std::optional<std::string> CountLine(std::uint64_t count, char type) {
    if (count > 0xFFFFFF) {
        return std::nullopt;
    }
    type = count > 0xFFFF ? '6' : type;
    const std::size_t length = SrecAddressLength(type);
    std::vector<std::uint8_t> raw = {std::uint8_t(length + 1)};
    for (std::size_t i = length; i-- > 0;) {
        raw.push_back(std::uint8_t(count >> (8 * i)));
    }
    raw.push_back(0);
    return EncodeRecord(RecordFormat::kSrec, type, raw);
}

// The records of the added runs, written once, where the first count or end record calls for
// them.
class NewRecords {
  public:
    NewRecords(RecordFormat format, const InsertionPlan& plan)
        : format_(format),
          plan_(plan),
          srecType_(SrecTypeFor(plan.insertion.address + plan.insertion.bytes.size())) {}

    // How many there are: every run is cut into records of kNewRecordBytes.
    std::uint64_t Count() const {
        std::uint64_t count = 0;
        for (const AddedRun& run : plan_.added) {
            count += (run.length + kNewRecordBytes - 1) / kNewRecordBytes;
        }
        return count;
    }

    // Notes a data record of the file, whose S-record type the new ones must reach.
    void Note(const Record& record) {
        if (format_ == RecordFormat::kSrec) {
            srecType_ = std::max(srecType_, record.mark);
        }
    }

    void Write(std::string_view lineBreak, const TextSink& write) {
        if (std::exchange(written_, true)) {
            return;
        }
        ForEachAddedPiece(plan_, [&](std::uint64_t address, std::span<const std::uint8_t> bytes) {
            write(format_ == RecordFormat::kIntelHex
                      ? EncodeIntelHexData(address, bytes, lineBreak)
                      : EncodeSrecData(srecType_, address, bytes, lineBreak));
        });
    }

  private:
    RecordFormat format_;
    const InsertionPlan& plan_;
    char srecType_;
    bool written_ = false;
};

}  // namespace

std::string WriteRecordFile(const TextSource& layout, RecordFormat format, const MemoryImage& image,
                            const InsertionPlan& plan, const TextSink& write) {
    // The first chunk holds the first line whole: no record line is longer than a chunk.
    std::optional<std::string> lineBreak;
    const TextSource noting = [&](const std::function<bool(std::string_view)>& take) {
        layout([&](std::string_view chunk) {
            if (!lineBreak) {
                lineBreak = LineBreakOf(chunk);
            }
            return take(chunk);
        });
    };
    NewRecords added(format, plan);
    const auto error = ForEachRecord(noting, format,
                                     [&](std::size_t, std::string_view line,
                                         const Record& record) -> std::optional<std::string> {
                                         std::string rewritten(line);
                                         if (record.kind == Record::Kind::kData) {
                                             added.Note(record);
                                             rewritten = DataLine(line, record, format, image);
                                         } else if (record.kind == Record::Kind::kCount) {
                                             // Readers check the count against the data records
                                             // before it.
                                             added.Write(*lineBreak, write);
                                             const std::optional<std::string> count = CountLine(
                                                 record.address + added.Count(), record.mark);
                                             if (!count) {
                                                 return "too many records for the count record";
                                             }
                                             rewritten = *count;
                                         } else if (record.kind == Record::Kind::kEnd) {
                                             added.Write(*lineBreak, write);
                                         }
                                         write(rewritten + *lineBreak);
                                         return std::nullopt;
                                     });
    if (error) {
        return "line " + std::to_string(error->line) + ": " + error->message;
    }
    return {};
}
