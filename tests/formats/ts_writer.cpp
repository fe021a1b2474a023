#include "tests/formats/ts_writer.h"

#include <algorithm>

#include "core/byte_order.h"
#include "core/crc32.h"
#include "core/crc_engine.h"

namespace {

void PutCrc(Bytes& section) {
    const std::uint32_t crc = MsbCrcUpdate(kCrcStart, section);
    section.resize(section.size() + 4);
    StoreBigEndian32(crc, section.data() + section.size() - 4);
}

Bytes Header(std::uint8_t tableId, bool longForm, std::size_t length) {
    return {tableId, static_cast<std::uint8_t>((longForm ? 0xB0 : 0x30) | (length >> 8)),
            static_cast<std::uint8_t>(length)};
}

}  // namespace

Bytes LongSection(std::uint8_t tableId, std::uint16_t extension, const Bytes& body,
                  std::uint8_t version, std::uint8_t number, std::uint8_t last) {
    Bytes section = Header(tableId, true, 5 + body.size() + 4);
    section.insert(section.end(),
                   {static_cast<std::uint8_t>(extension >> 8), static_cast<std::uint8_t>(extension),
                    static_cast<std::uint8_t>(0xC1 | (version << 1)), number, last});
    section.insert(section.end(), body.begin(), body.end());
    PutCrc(section);
    return section;
}

Bytes ShortSection(std::uint8_t tableId, const Bytes& body, bool withCrc) {
    Bytes section = Header(tableId, false, body.size() + (withCrc ? 4 : 0));
    section.insert(section.end(), body.begin(), body.end());
    if (withCrc) {
        PutCrc(section);
    }
    return section;
}

Bytes PatSection(const std::vector<ProgramEntry>& programs) {
    Bytes body;
    for (const ProgramEntry& program : programs) {
        body.insert(body.end(), {static_cast<std::uint8_t>(program.number >> 8),
                                 static_cast<std::uint8_t>(program.number),
                                 static_cast<std::uint8_t>(0xE0 | (program.pid >> 8)),
                                 static_cast<std::uint8_t>(program.pid)});
    }
    return LongSection(0x00, 1, body);
}

Bytes PmtSection(std::uint16_t program, const std::vector<StreamEntry>& streams) {
    std::vector<DescribedStream> described;
    for (const StreamEntry& stream : streams) {
        described.push_back({stream.type, stream.pid, {}});
    }
    return ProgramMapSection(program, 0x0100, described);
}

Bytes ProgramMapSection(std::uint16_t program, std::uint16_t pcrPid,
                        const std::vector<DescribedStream>& streams) {
    Bytes body = {static_cast<std::uint8_t>(0xE0 | (pcrPid >> 8)),
                  static_cast<std::uint8_t>(pcrPid), 0xF0, 0x00};  // no program descriptors
    for (const DescribedStream& stream : streams) {
        const std::size_t length = stream.descriptors.size();
        body.insert(body.end(), {stream.type, static_cast<std::uint8_t>(0xE0 | (stream.pid >> 8)),
                                 static_cast<std::uint8_t>(stream.pid),
                                 static_cast<std::uint8_t>(0xF0 | (length >> 8)),
                                 static_cast<std::uint8_t>(length)});
        body.insert(body.end(), stream.descriptors.begin(), stream.descriptors.end());
    }
    return LongSection(0x02, program, body);
}

Bytes WithBadCrc(Bytes section) {
    section.back() ^= 0x01;
    return section;
}

Bytes WithCrc(Bytes section, std::uint32_t value) {
    StoreBigEndian32(value, section.data() + section.size() - 4);
    return section;
}

void StreamWriter::Packet(std::uint16_t pid, bool unitStart, const Bytes& payload,
                          PacketFlags flags) {
    std::uint8_t& next = counters_[pid];
    const std::uint8_t counter = flags.counter.value_or(next);
    next = static_cast<std::uint8_t>((counter + 1) & 0x0F);
    // An adaptation field fills what the payload leaves, and carries the discontinuity flag.
    const bool adaptation = flags.discontinuity || payload.size() < 184;
    Bytes packet(188, 0xFF);
    packet[0] = 0x47;
    packet[1] = static_cast<std::uint8_t>((flags.transportError ? 0x80 : 0) |
                                          (unitStart ? 0x40 : 0) | (pid >> 8));
    packet[2] = static_cast<std::uint8_t>(pid);
    packet[3] = static_cast<std::uint8_t>((flags.scrambled ? 0x80 : 0) |
                                          (adaptation ? 0x30 : 0x10) | counter);
    const std::size_t payloadStart = 188 - payload.size();
    if (adaptation) {
        packet[4] = static_cast<std::uint8_t>(payloadStart - 5);
        if (payloadStart > 5) {
            packet[5] = flags.discontinuity ? 0x80 : 0x00;
        }
    }
    std::copy(payload.begin(), payload.end(),
              packet.begin() + static_cast<std::ptrdiff_t>(payloadStart));
    packets_.push_back(std::move(packet));
}

void StreamWriter::Sections(std::uint16_t pid, const std::vector<Bytes>& sections) {
    Bytes data;
    std::vector<std::size_t> starts;
    for (const Bytes& section : sections) {
        starts.push_back(data.size());
        data.insert(data.end(), section.begin(), section.end());
    }
    std::size_t at = 0;
    while (at < data.size()) {
        // A packet in which a section starts says where, in its pointer_field.
        const auto start = std::find_if(starts.begin(), starts.end(),
                                        [&](std::size_t s) { return s >= at && s < at + 183; });
        const bool unitStart = start != starts.end();
        Bytes payload(184, 0xFF);
        std::size_t used = 0;
        if (unitStart) {
            payload[used++] = static_cast<std::uint8_t>(*start - at);
        }
        const std::size_t end = std::min(data.size(), at + 184 - used);
        std::copy(data.begin() + static_cast<std::ptrdiff_t>(at),
                  data.begin() + static_cast<std::ptrdiff_t>(end),
                  payload.begin() + static_cast<std::ptrdiff_t>(used));
        Packet(pid, unitStart, payload);
        at = end;
    }
}

void StreamWriter::Filler(std::uint16_t pid, PacketFlags flags) {
    static const Bytes kVideo(184, 0x00);
    Packet(pid, false, kVideo, flags);
}

void StreamWriter::Pcr(std::uint16_t pid, std::uint64_t pcr, bool discontinuity) {
    const std::uint64_t base = pcr / 300;
    const std::uint64_t extension = pcr % 300;
    Bytes packet(188, 0xFF);
    packet[0] = 0x47;
    packet[1] = static_cast<std::uint8_t>(pid >> 8);
    packet[2] = static_cast<std::uint8_t>(pid);
    packet[3] = static_cast<std::uint8_t>(0x20 | counters_[pid]);
    packet[4] = 183;
    packet[5] = static_cast<std::uint8_t>((discontinuity ? 0x80 : 0) | 0x10);
    packet[6] = static_cast<std::uint8_t>(base >> 25);
    packet[7] = static_cast<std::uint8_t>(base >> 17);
    packet[8] = static_cast<std::uint8_t>(base >> 9);
    packet[9] = static_cast<std::uint8_t>(base >> 1);
    packet[10] = static_cast<std::uint8_t>((base & 1) << 7 | 0x7E | extension >> 8);
    packet[11] = static_cast<std::uint8_t>(extension);
    packets_.push_back(std::move(packet));
}

namespace {

// A time stamp in its 5 bytes between marker bits, led by the 4 bits of prefix.
void PutTimeStamp(Bytes& header, std::uint8_t prefix, std::uint64_t stamp) {
    header.insert(header.end(), {static_cast<std::uint8_t>(prefix << 4 | (stamp >> 29 & 0x0E) | 1),
                                 static_cast<std::uint8_t>(stamp >> 22),
                                 static_cast<std::uint8_t>((stamp >> 14 & 0xFE) | 1),
                                 static_cast<std::uint8_t>(stamp >> 7),
                                 static_cast<std::uint8_t>((stamp << 1 & 0xFE) | 1)});
}

}  // namespace

void StreamWriter::Pes(std::uint16_t pid, std::optional<std::uint64_t> pts,
                       std::optional<std::uint64_t> dts) {
    const std::uint8_t flags = pts ? (dts ? 0xC0 : 0x80) : 0x00;
    Bytes payload = {0x00, 0x00,  0x01,
                     0xE0, 0x00,  0x00,
                     0x80, flags, static_cast<std::uint8_t>((pts ? 5 : 0) + (dts ? 5 : 0))};
    if (pts) {
        PutTimeStamp(payload, dts ? 0x3 : 0x2, *pts);
    }
    if (dts) {
        PutTimeStamp(payload, 0x1, *dts);
    }
    payload.resize(184, 0xFF);
    Packet(pid, true, payload);
}

Bytes StreamWriter::Stored(std::size_t packetSize) const {
    Bytes stored;
    for (const Bytes& packet : packets_) {
        if (packetSize == 192) {
            stored.insert(stored.end(), {0x00, 0x01, 0x02, 0x03});
        }
        stored.insert(stored.end(), packet.begin(), packet.end());
        if (packetSize == 204) {
            stored.insert(stored.end(), 16, 0x00);
        }
    }
    return stored;
}
