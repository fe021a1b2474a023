#include "formats/record.h"

#include <numeric>

#include "core/hex_digits.h"

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

}  // namespace

std::vector<Record::Run> Record::Runs() const {
    const std::span<const std::uint8_t> data = Data();
    if (bytesBeforeWrap >= data.size()) {
        return {{address, data}};
    }
    return {{address, data.first(bytesBeforeWrap)}, {segmentStart, data.subspan(bytesBeforeWrap)}};
}

std::uint8_t RecordChecksum(RecordFormat format, std::span<const std::uint8_t> summed) {
    const unsigned sum = std::accumulate(summed.begin(), summed.end(), 0u);
    return static_cast<std::uint8_t>(format == RecordFormat::kIntelHex ? 0x100 - (sum & 0xFF)
                                                                       : ~sum);
}

bool RecordChecksumAddsUp(RecordFormat format, std::span<const std::uint8_t> raw) {
    return !raw.empty() && RecordChecksum(format, raw.first(raw.size() - 1)) == raw.back();
}

std::string EncodeRecord(RecordFormat format, char mark, std::span<const std::uint8_t> raw) {
    std::string line(1, mark == ':' ? ':' : 'S');
    if (mark != ':') {
        line += mark;
    }
    const auto appendByte = [&](std::uint8_t byte) {
        line += kDigits[byte >> 4];
        line += kDigits[byte & 0xF];
    };
    const std::span<const std::uint8_t> summed = raw.first(raw.size() - 1);
    for (const std::uint8_t byte : summed) {
        appendByte(byte);
    }
    appendByte(RecordChecksum(format, summed));
    return line;
}

std::variant<std::vector<std::uint8_t>, std::string> DecodeRecordHex(std::string_view digits,
                                                                     std::size_t firstColumn) {
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (HexDigitOf(digits[i]) < 0) {
            return DescribeCharacterAt(digits, i) + " at column " +
                   std::to_string(firstColumn + i) + " is not a hex digit";
        }
    }
    if (digits.size() % 2 != 0) {
        return std::string("the record has an odd number of hex digits");
    }
    std::vector<std::uint8_t> bytes(digits.size() / 2);
    DecodeHexPairsInto(digits, bytes);
    return bytes;
}
