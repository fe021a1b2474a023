#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

// Builds transport streams for tests: sections with their CRC, and packets that carry them as a
// multiplexer would, or damaged as a test needs them.

using Bytes = std::vector<std::uint8_t>;

// A long-form section with its CRC_32: header, table_id_extension, version, section numbers,
// body, CRC.
Bytes LongSection(std::uint8_t tableId, std::uint16_t extension, const Bytes& body,
                  std::uint8_t version = 0, std::uint8_t number = 0, std::uint8_t last = 0);

// A short-form section: header and body, with a CRC_32 after them when withCrc.
Bytes ShortSection(std::uint8_t tableId, const Bytes& body, bool withCrc);

struct ProgramEntry {
    std::uint16_t number;
    std::uint16_t pid;
};
Bytes PatSection(const std::vector<ProgramEntry>& programs);

struct StreamEntry {
    std::uint8_t type;
    std::uint16_t pid;
};
Bytes PmtSection(std::uint16_t program, const std::vector<StreamEntry>& streams);

// An elementary stream with its descriptors, each tag, length and body.
struct DescribedStream {
    std::uint8_t type;
    std::uint16_t pid;
    Bytes descriptors;
};
Bytes ProgramMapSection(std::uint16_t program, std::uint16_t pcrPid,
                        const std::vector<DescribedStream>& streams);

// The same section with its last byte changed: a bad CRC.
Bytes WithBadCrc(Bytes section);

// The section with the CRC replaced by value.
Bytes WithCrc(Bytes section, std::uint32_t value);

struct PacketFlags {
    bool transportError = false;
    bool scrambled = false;
    bool discontinuity = false;           // sets an adaptation field with the indicator
    std::optional<std::uint8_t> counter;  // instead of the PID's next continuity counter
};

class StreamWriter {
  public:
    // One packet; an adaptation field fills what a payload shorter than 184 bytes leaves.
    // unitStart: the payload starts with its pointer_field.
    void Packet(std::uint16_t pid, bool unitStart, const Bytes& payload, PacketFlags flags = {});

    // sections back to back over as many packets as they need, each packet in which one starts
    // with its pointer_field, the last filled with 0xFF stuffing.
    void Sections(std::uint16_t pid, const std::vector<Bytes>& sections);

    // A packet of a PID with no tables (video, say).
    void Filler(std::uint16_t pid = 0x0100, PacketFlags flags = {});

    // A packet of only an adaptation field with a PCR (base * 300 + extension); its counter
    // stays, as a packet without payload leaves it.
    void Pcr(std::uint16_t pid, std::uint64_t pcr, bool discontinuity = false);

    // A packet that starts a PES packet: its header, with a PTS and a DTS when given, then
    // stuffing.
    void Pes(std::uint16_t pid, std::optional<std::uint64_t> pts,
             std::optional<std::uint64_t> dts = std::nullopt);

    // The last packet again, as a faulty multiplexer sends it.
    void RepeatLast() { packets_.push_back(packets_.back()); }

    // The PID's next packet with a payload skips a counter, as if one were lost.
    void SkipCounter(std::uint16_t pid) { counters_[pid] = (counters_[pid] + 1) & 0x0F; }

    std::size_t PacketCount() const { return packets_.size(); }

    // The packets as stored: 188 bytes each; 192 with a 4-byte time code before each; 204 with
    // 16 bytes after each.
    Bytes Stored(std::size_t packetSize = 188) const;

  private:
    std::vector<Bytes> packets_;
    std::map<std::uint16_t, std::uint8_t> counters_;
};
