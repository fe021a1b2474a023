#include "formats/srec.h"

#include <algorithm>

#include "formats/memory_image.h"

std::size_t SrecAddressLength(char type) {
    switch (type) {
        case '2':
        case '6':
        case '8':
            return 3;
        case '3':
        case '7':
            return 4;
        default:
            return 2;
    }
}

std::variant<Record, std::string> DecodeSrecRecord(std::string_view line) {
    if (line.front() != 'S') {
        return std::string("a record starts with 'S' and its type");
    }
    if (line.size() < 2 || line[1] < '0' || line[1] > '9' || line[1] == '4') {
        return "unknown record type S" + std::string(line.substr(1, 1));
    }
    Record record;
    record.mark = line[1];
    auto decoded = DecodeRecordHex(line.substr(2), 3);
    if (auto* error = std::get_if<std::string>(&decoded)) {
        return *error;
    }
    record.raw = std::move(std::get<std::vector<std::uint8_t>>(decoded));
    const std::vector<std::uint8_t>& raw = record.raw;
    const std::size_t addressLength = SrecAddressLength(record.mark);
    if (raw.empty() || raw.size() != std::size_t{raw[0]} + 1 || raw[0] < addressLength + 1) {
        return "the count byte says " + std::to_string(raw.empty() ? 0 : raw[0]) +
               " bytes follow, the record holds " +
               std::to_string(raw.empty() ? 0 : raw.size() - 1) + " (at least " +
               std::to_string(addressLength + 1) + " for an S" + record.mark + " record)";
    }
    if (!RecordChecksumAddsUp(RecordFormat::kSrec, raw)) {
        return std::string("the record's checksum does not add up");
    }
    for (std::size_t i = 0; i < addressLength; ++i) {
        record.address = record.address << 8 | raw[1 + i];
    }
    record.dataOffset = 1 + addressLength;
    switch (record.mark) {
        case '1':
        case '2':
        case '3':
            record.kind = Record::Kind::kData;
            if (record.address + record.Data().size() > kImageLimit) {
                return std::string("the record writes past 4 GiB");
            }
            break;
        case '5':
        case '6':
            record.kind = Record::Kind::kCount;
            break;
        case '7':
        case '8':
        case '9':
            record.kind = Record::Kind::kEnd;
            break;
        default:  // S0, the header
            break;
    }
    return record;
}

std::string EncodeSrecData(char dataType, std::uint64_t address,
                           std::span<const std::uint8_t> bytes, std::string_view lineBreak) {
    const std::size_t addressLength = SrecAddressLength(dataType);
    std::string text;
    while (!bytes.empty()) {
        const std::size_t count = std::min<std::size_t>(bytes.size(), 16);
        std::vector<std::uint8_t> raw = {std::uint8_t(addressLength + count + 1)};
        for (std::size_t i = addressLength; i-- > 0;) {
            raw.push_back(std::uint8_t(address >> (8 * i)));
        }
        raw.insert(raw.end(), bytes.begin(), bytes.begin() + count);
        raw.push_back(0);
        text += EncodeRecord(RecordFormat::kSrec, dataType, raw);
        text += lineBreak;
        address += count;
        bytes = bytes.subspan(count);
    }
    return text;
}
