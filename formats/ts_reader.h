#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "formats/ts_monitor.h"
#include "formats/ts_packet_headers.h"
#include "formats/ts_report.h"
#include "formats/ts_section_facts.h"
#include "formats/ts_sync.h"

// Reads a transport stream in one pass, in chunks of any size, and checks the CRC of every
// table section on the table PIDs: the fixed ones, those the PAT and PMTs name, and those
// given; and the checks of ETSI TR 101 290 on every packet. Memory stays small whatever the
// stream's length: a few packets of lookahead and the sections in progress.

// The bytes searched for the first steady sync before a stream is judged not to be one.
inline constexpr std::size_t kSyncSearchBytes = 64 << 10;

struct TsReaderSettings {
    std::optional<PacketLayout> layout;    // found from the sync bytes when not given
    std::vector<std::uint16_t> tablePids;  // besides the ones the stream names
    CheckLimits limits;
};

class TransportStreamReader {
  public:
    explicit TransportStreamReader(const TsReaderSettings& settings);
    ~TransportStreamReader();
    TransportStreamReader(const TransportStreamReader&) = delete;
    TransportStreamReader& operator=(const TransportStreamReader&) = delete;

    // Takes the next bytes of the stream. Returns false once the bytes are known not to be a
    // transport stream: no more are needed.
    bool Feed(std::span<const std::uint8_t> bytes);

    // The same, with the headers and the sections' CRCs found in the bytes: the packets whose
    // headers they hold are read by their headers as far as those tell, and the sections found
    // take the CRC found, with the same outcome.
    bool Feed(std::span<const std::uint8_t> bytes, const PacketHeaders& headers,
              SectionFacts& sections);

    // Ends the stream: the sections still open are incomplete.
    void Finish();

    // After Finish: whether a steady sync was found in the first kSyncSearchBytes bytes, and how
    // many bytes were searched when not.
    bool IsTransportStream() const { return !notStream_; }
    std::uint64_t BytesSearched() const { return searched_; }

    // After Finish: what was found.
    StreamReport Report() const;

  private:
    struct PidState;
    class Sink;

    std::size_t ReadPackets(std::span<const std::uint8_t> bytes, const PacketHeaders* headers);
    void ReadCarry(bool atEnd);
    std::size_t ReadCarriedPackets(std::span<const std::uint8_t> bytes, bool atEnd);
    std::size_t SearchCarry(std::span<const std::uint8_t> bytes, bool atEnd);
    // Every packet is counted and checked; the packets of table PIDs are read on. header holds
    // the first kTsHeaderSize bytes of packet.
    void ReadPacket(const std::uint8_t* header, const std::uint8_t* packet, std::uint64_t offset);
    void ReadTablePacket(PidState& state, const std::uint8_t* packet, std::uint64_t number,
                         std::uint64_t offset, Continuity continuity);
    void LoseSync(std::uint64_t offset);
    PidState& AddTablePid(std::uint16_t pid);
    void LearnTablePids(std::span<const std::uint8_t> section);
    bool FeedWith(std::span<const std::uint8_t> bytes, const PacketHeaders* headers);
    const SectionCrc* FoundCrc(std::span<const std::uint8_t> section);

    std::optional<PacketLayout> layout_;  // once known
    bool inSync_ = false;
    bool everInSync_ = false;
    bool notStream_ = false;
    std::uint64_t searched_ = 0;
    std::uint64_t consumed_ = 0;        // the stream offset of carry_[0], or of the next byte fed
    std::vector<std::uint8_t> carry_;   // bytes that wait for more: a partial packet, a search
    SectionFacts* sections_ = nullptr;  // of the bytes being fed, when found

    std::array<std::unique_ptr<PidState>, 8192> pids_;
    std::vector<std::uint16_t> tablePids_;  // those with a state, in the order they came
    StreamReport report_;
    std::size_t rowsLeft_ = kListedTablesPerStream;  // of the (PID, table id) rows listed
    std::uint64_t packets_ = 0;
    std::uint64_t resyncBytesAtLoss_ = 0;
    StreamMonitor monitor_;
};
