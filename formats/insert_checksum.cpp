#include "formats/insert_checksum.h"

#include <algorithm>
#include <vector>

#include "formats/address_text.h"
#include "formats/intel_hex.h"
#include "formats/record_file.h"
#include "formats/srec.h"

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

char SrecTypeFor(std::uint64_t end) {
    return end <= 0x10000 ? '1' : end <= 0x1000000 ? '2' : '3';
}

}  // namespace

std::array<std::uint8_t, 4> StoredBytes(std::uint32_t value, bool littleEndian) {
    std::array<std::uint8_t, 4> bytes;
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (littleEndian ? 8 * i : 24 - 8 * i));
    }
    return bytes;
}

std::string InsertionProblem(ImageSpan span, std::uint64_t address, bool inRecords) {
    const std::uint64_t slotEnd = address + 4;
    if (span.start < span.end && address < span.end && span.start < slotEnd) {
        return "the checksum's 4 bytes at " + HexAddress(address) +
               " would lie inside the checksummed span " + SpanText(span);
    }
    if (inRecords && slotEnd > kImageLimit) {
        return "the checksum's 4 bytes at " + HexAddress(address) + " would pass 4 GiB";
    }
    return {};
}

std::string WriteRecordsWithChecksum(const TextSource& text, RecordFormat format,
                                     const MemoryImage& image, const Insertion& insertion,
                                     const TextSink& write) {
    const std::vector<Piece> pieces = NewPieces(image, insertion);
    // The first chunk holds the first line whole: no record line is longer than a chunk.
    std::optional<std::string> lineBreak;
    const TextSource noting = [&](const std::function<bool(std::string_view)>& take) {
        text([&](std::string_view chunk) {
            if (!lineBreak) {
                lineBreak = LineBreakOf(chunk);
            }
            return take(chunk);
        });
    };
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
                        ? EncodeIntelHexData(piece.address + done, bytes, *lineBreak)
                        : EncodeSrecData(srecType, piece.address + done, bytes, *lineBreak);
                write(records);
            }
        }
    };

    const auto error = ForEachRecord(
        noting, format,
        [&](std::string_view line, const Record& record) -> std::optional<std::string> {
            std::string rewritten(line);
            if (record.kind == Record::Kind::kData) {
                if (format == RecordFormat::kSrec) {
                    srecType = std::max(srecType, record.mark);
                }
                std::vector<std::uint8_t> raw = record.raw;
                bool holdsSlot = false;
                for (std::size_t i = 0; i < record.Data().size(); ++i) {
                    const std::uint64_t address = record.AddressOf(i);
                    if (address >= insertion.address && address < slotEnd) {
                        raw[record.dataOffset + i] = insertion.bytes[address - insertion.address];
                        holdsSlot = true;
                    }
                }
                if (holdsSlot) {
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
            rewritten += *lineBreak;
            write(rewritten);
            return std::nullopt;
        });
    if (error) {
        return "line " + std::to_string(error->line) + ": " + error->message;
    }
    return {};
}
