#include "formats/intel_hex.h"

#include <algorithm>
#include <cstdio>

#include "core/byte_order.h"
#include "formats/memory_image.h"

namespace {

std::string TypeName(std::uint8_t type) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", type);
    return text;
}

}  // namespace

std::variant<Record, std::string> DecodeIntelHexRecord(std::string_view line,
                                                       IntelHexState& state) {
    if (line.front() != ':') {
        return std::string("a record starts with ':'");
    }
    auto decoded = DecodeRecordHex(line.substr(1), 2);
    if (auto* error = std::get_if<std::string>(&decoded)) {
        return *error;
    }
    Record record;
    record.raw = std::move(std::get<std::vector<std::uint8_t>>(decoded));
    const std::vector<std::uint8_t>& raw = record.raw;
    if (raw.size() < 5 || raw.size() != std::size_t{raw[0]} + 5) {
        return "the length byte says " + std::to_string(raw.empty() ? 0 : raw[0]) +
               " data bytes, the record holds " +
               std::to_string(raw.size() < 5 ? 0 : raw.size() - 5);
    }
    if (!RecordChecksumAddsUp(RecordFormat::kIntelHex, raw)) {
        return std::string("the record's checksum does not add up");
    }
    const std::uint8_t type = raw[3];
    const std::uint64_t offset = LoadBigEndian16(raw.data() + 1);
    const std::uint64_t value = raw[0] == 2 ? LoadBigEndian16(raw.data() + 4) : 0;
    // Each type but data has one length.
    constexpr std::uint8_t kLengths[] = {0, 0, 2, 4, 2, 4};
    if (type > 5) {
        return "unknown record type " + TypeName(type);
    }
    if (type != 0 && raw[0] != kLengths[type]) {
        return "a record of type " + TypeName(type) + " holds " + std::to_string(kLengths[type]) +
               " data bytes, this one " + std::to_string(raw[0]);
    }
    record.dataOffset = 4;
    switch (type) {
        case 0:
            record.kind = Record::Kind::kData;
            record.address = state.base + offset;
            if (state.segment && offset + raw[0] > 0x10000) {
                // The format wraps an offset past FFFF to the start of the segment.
                record.bytesBeforeWrap = static_cast<std::size_t>(0x10000 - offset);
                record.segmentStart = state.base;
            } else if (record.address + raw[0] > kImageLimit) {
                return std::string("the record writes past 4 GiB");
            }
            break;
        case 1:
            record.kind = Record::Kind::kEnd;
            break;
        case 2:
            state.base = value << 4;
            state.segment = true;
            break;
        case 4:
            state.base = value << 16;
            state.segment = false;
            break;
        default:  // start addresses: nothing in memory
            break;
    }
    return record;
}

std::string EncodeIntelHexData(std::uint64_t address, std::span<const std::uint8_t> bytes,
                               std::string_view lineBreak) {
    std::string text;
    std::uint64_t base = ~std::uint64_t{0};
    while (!bytes.empty()) {
        if (address >> 16 != base) {
            base = address >> 16;
            const std::uint8_t extended[] = {
                2, 0, 0, 4, std::uint8_t(base >> 8), std::uint8_t(base), 0};
            text += EncodeRecord(RecordFormat::kIntelHex, ':', extended);
            text += lineBreak;
        }
        const std::size_t count = static_cast<std::size_t>(
            std::min<std::uint64_t>({bytes.size(), 16, 0x10000 - (address & 0xFFFF)}));
        std::vector<std::uint8_t> raw = {std::uint8_t(count), std::uint8_t(address >> 8),
                                         std::uint8_t(address), 0};
        raw.insert(raw.end(), bytes.begin(), bytes.begin() + count);
        raw.push_back(0);
        text += EncodeRecord(RecordFormat::kIntelHex, ':', raw);
        text += lineBreak;
        address += count;
        bytes = bytes.subspan(count);
    }
    return text;
}
