#include "cli/insert_checksum.h"

#include <algorithm>
#include <vector>

#include "cli/intel_hex.h"
#include "cli/srec.h"
#include "runtime/console_text.h"

namespace {

// Fill is written in pieces of this size, however large the gap.
constexpr std::size_t kFillChunk = 64 * 1024;

// Bytes that the new records write, in address order.
struct Piece {
    std::uint64_t address;
    std::uint64_t length;
    bool fill;  // the fill byte, else the checksum's bytes from checksumIndex on
    std::size_t checksumIndex;
};

std::vector<Piece> NewPieces(const MemoryImage& image, const Insertion& insertion) {
    std::vector<Piece> pieces;
    if (insertion.address > image.End()) {
        pieces.push_back({image.End(), insertion.address - image.End(), true, 0});
    }
    for (std::size_t i = 0; i < insertion.bytes.size(); ++i) {
        const std::uint64_t address = insertion.address + i;
        if (image.Written(address)) {
            continue;
        }
        if (!pieces.empty() && !pieces.back().fill &&
            pieces.back().address + pieces.back().length == address) {
            ++pieces.back().length;
        } else {
            pieces.push_back({address, 1, false, i});
        }
    }
    return pieces;
}

std::string LineBreakOf(std::string_view text) {
    const std::size_t end = text.find('\n');
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

std::string Written(std::FILE* out) {
    return std::ferror(out) ? LastStreamFailure() : std::string();
}

char SrecTypeFor(std::uint64_t end) {
    return end <= 0x10000 ? '1' : end <= 0x1000000 ? '2' : '3';
}

}  // namespace

std::string WriteBinaryWithChecksum(std::FILE* out, std::string_view input,
                                    const Insertion& insertion) {
    const std::uint64_t address = insertion.address;
    const std::uint64_t before = std::min<std::uint64_t>(address, input.size());
    std::fwrite(input.data(), 1, before, out);
    const std::vector<char> fill(kFillChunk, static_cast<char>(insertion.fill));
    for (std::uint64_t left = address - before; left != 0;) {
        const std::size_t part =
            static_cast<std::size_t>(std::min<std::uint64_t>(left, fill.size()));
        std::fwrite(fill.data(), 1, part, out);
        left -= part;
    }
    std::fwrite(insertion.bytes.data(), 1, insertion.bytes.size(), out);
    if (address + insertion.bytes.size() < input.size()) {
        const std::size_t after = static_cast<std::size_t>(address + insertion.bytes.size());
        std::fwrite(input.data() + after, 1, input.size() - after, out);
    }
    return Written(out);
}

std::string WriteRecordsWithChecksum(std::FILE* out, std::string_view text, RecordFormat format,
                                     const MemoryImage& image, const Insertion& insertion) {
    const std::vector<Piece> pieces = NewPieces(image, insertion);
    const std::string lineBreak = LineBreakOf(text);
    const std::uint64_t slotEnd = insertion.address + insertion.bytes.size();
    std::uint64_t newRecords = 0;
    for (const Piece& piece : pieces) {
        newRecords += (piece.length + 15) / 16;
    }
    char srecType = SrecTypeFor(slotEnd);

    bool newRecordsWritten = false;
    const auto writeNewRecords = [&]() {
        if (newRecordsWritten) {
            return;
        }
        newRecordsWritten = true;
        std::vector<std::uint8_t> bytes;
        for (const Piece& piece : pieces) {
            for (std::uint64_t done = 0; done < piece.length; done += bytes.size()) {
                const std::uint64_t part = std::min<std::uint64_t>(piece.length - done, kFillChunk);
                if (piece.fill) {
                    bytes.assign(static_cast<std::size_t>(part), insertion.fill);
                } else {
                    const auto first = insertion.bytes.begin() + piece.checksumIndex;
                    bytes.assign(first, first + static_cast<std::ptrdiff_t>(part));
                }
                const std::string records =
                    format == RecordFormat::kIntelHex
                        ? EncodeIntelHexData(piece.address + done, bytes, lineBreak)
                        : EncodeSrecData(srecType, piece.address + done, bytes, lineBreak);
                std::fputs(records.c_str(), out);
            }
        }
    };

    const auto error = ForEachRecord(
        text, format,
        [&](std::size_t, std::string_view line,
            const Record& record) -> std::optional<std::string> {
            std::string rewritten(line);
            if (record.kind == Record::Kind::kData) {
                if (format == RecordFormat::kSrec) {
                    srecType = std::max(srecType, record.mark);
                }
                const std::uint64_t end = record.address + record.Data().size();
                if (record.address < slotEnd && insertion.address < end) {
                    std::vector<std::uint8_t> raw = record.raw;
                    for (std::uint64_t a = std::max(record.address, insertion.address);
                         a < std::min(end, slotEnd); ++a) {
                        raw[record.dataOffset + (a - record.address)] =
                            insertion.bytes[a - insertion.address];
                    }
                    rewritten = EncodeRecord(format, record.mark, raw);
                }
            } else if (record.kind == Record::Kind::kCount) {
                // Readers check the count against the data records before it.
                writeNewRecords();
                const std::uint64_t count = record.address + newRecords;
                if (count > 0xFFFFFF) {
                    return "too many records for the count record";
                }
                const char type = count > 0xFFFF ? '6' : record.mark;
                const std::size_t length = SrecAddressLength(type);
                std::vector<std::uint8_t> raw = {std::uint8_t(length + 1)};
                for (std::size_t i = length; i-- > 0;) {
                    raw.push_back(std::uint8_t(count >> (8 * i)));
                }
                raw.push_back(0);
                rewritten = EncodeRecord(format, type, raw);
            } else if (record.kind == Record::Kind::kEnd) {
                writeNewRecords();
            }
            rewritten += lineBreak;
            std::fputs(rewritten.c_str(), out);
            return std::nullopt;
        });
    if (error) {
        return "line " + std::to_string(error->line) + ": " + error->message;
    }
    return Written(out);
}
