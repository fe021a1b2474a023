#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/byte_order.h"
#include "core/crc32.h"
#include "core/crc_engine.h"
#include "formats/base64.h"
#include "formats/psi_section.h"
#include "formats/ts_reader.h"
#include "tests/formats/ts_writer.h"

namespace {

constexpr std::uint16_t kPmtPid = 0x1000;
constexpr std::uint16_t kCuePid = 0x0200;

struct Read {
    bool isStream = false;
    std::uint64_t searched = 0;
    StreamReport report;
};

Read ReadStream(const Bytes& stream, std::size_t chunk = 1 << 16, TsReaderSettings settings = {}) {
    TransportStreamReader reader(settings);
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
        const std::size_t size = std::min(chunk, stream.size() - at);
        if (!reader.Feed(std::span(stream).subspan(at, size))) {
            break;
        }
    }
    reader.Finish();
    return {reader.IsTransportStream(), reader.BytesSearched(), reader.Report()};
}

const TableCounts* Table(const StreamReport& report, std::uint16_t pid, std::uint8_t tableId) {
    for (const TableCounts& table : report.tables) {
        if (table.pid == pid && table.tableId == tableId) {
            return &table;
        }
    }
    return nullptr;
}

// "ok/bad/none/incomplete" of one table, "-" when it has no sections.
std::string Counts(const StreamReport& report, std::uint16_t pid, std::uint8_t tableId) {
    const TableCounts* table = Table(report, pid, tableId);
    if (table == nullptr) {
        return "-";
    }
    return std::to_string(table->crcOk) + "/" + std::to_string(table->crcBad) + "/" +
           std::to_string(table->noCrc) + "/" + std::to_string(table->incomplete);
}

const PidTrouble* Trouble(const StreamReport& report, std::uint16_t pid) {
    for (const PidTrouble& trouble : report.troubles) {
        if (trouble.pid == pid) {
            return &trouble;
        }
    }
    return nullptr;
}

// The program a multiplexer starts with: a PAT naming the PMT, and the PMT declaring a stream
// of SCTE-35 cues.
StreamWriter ProgramStart() {
    StreamWriter writer;
    writer.Sections(0x0000, {PatSection({{1, kPmtPid}})});
    writer.Sections(kPmtPid, {PmtSection(1, {{0x02, 0x0100}, {0x86, kCuePid}})});
    return writer;
}

Bytes Cue() {
    return ShortSection(0xFC, Bytes(40, 0x11), true);
}

// A section too long for one packet.
Bytes LongEit() {
    return LongSection(0x4E, 7, Bytes(700, 0x5A));
}

TEST(TransportStreamTest, SectionsOnEveryTablePidVerify) {
    StreamWriter writer = ProgramStart();
    writer.Filler();
    writer.Sections(kCuePid, {Cue()});
    writer.Sections(0x0011, {LongSection(0x42, 1, Bytes(30, 0x20))});
    writer.Sections(0x0012, {LongEit()});
    const Read read = ReadStream(writer.Stored());
    ASSERT_TRUE(read.isStream);
    EXPECT_EQ(read.report.packetSize, 188u);
    EXPECT_EQ(read.report.packets, writer.PacketCount());
    EXPECT_EQ(Counts(read.report, 0x0000, 0x00), "1/0/0/0");
    EXPECT_EQ(Counts(read.report, kPmtPid, 0x02), "1/0/0/0");
    EXPECT_EQ(Counts(read.report, kCuePid, 0xFC), "1/0/0/0");
    EXPECT_EQ(Counts(read.report, 0x0011, 0x42), "1/0/0/0");
    EXPECT_EQ(Counts(read.report, 0x0012, 0x4E), "1/0/0/0");
    EXPECT_EQ(Counts(read.report, 0x0100, 0x00), "-") << "the video PID carries no tables";
    EXPECT_TRUE(read.report.badSections.empty());
    EXPECT_TRUE(read.report.troubles.empty());
}

TEST(TransportStreamTest, ABadCrcIsListedWhereItStarts) {
    StreamWriter writer = ProgramStart();
    writer.Filler();
    const Bytes bad = WithBadCrc(LongSection(0x02, 0x0001, {0xE1, 0x01, 0xF0, 0x00}, 5, 2, 3));
    writer.Sections(kPmtPid, {bad});
    const Read read = ReadStream(writer.Stored());
    ASSERT_EQ(read.report.badSections.size(), 1u);
    const BadSection& found = read.report.badSections[0];
    EXPECT_EQ(found.pid, kPmtPid);
    EXPECT_EQ(found.packet, 3u);
    EXPECT_EQ(found.offset, 3 * 188 + 5u) << "after the header and the pointer_field";
    ASSERT_TRUE(found.fields);
    EXPECT_EQ(found.fields->tableIdExtension, 1);
    EXPECT_EQ(found.fields->version, 5);
    EXPECT_EQ(found.fields->sectionNumber, 2);
    EXPECT_EQ(found.fields->lastSectionNumber, 3);
    EXPECT_EQ(found.crc.stored, found.crc.computed ^ 0x01);
    EXPECT_EQ(found.mistake.kind, CrcMistake::Kind::kUnknown);
    EXPECT_EQ(Counts(read.report, kPmtPid, 0x02), "1/1/0/0");
}

TEST(TransportStreamTest, TheGeneratorsMistakesAreNamed) {
    const Bytes good = LongSection(0x42, 1, Bytes(20, 0x33));
    const std::span<const std::uint8_t> covered(good.data(), good.size() - 4);
    const std::uint8_t pointer[] = {0x00};
    const std::uint32_t crc = MsbCrcUpdate(kCrcStart, covered);
    const std::uint32_t reversed = ReverseBytes32(crc);
    struct Case {
        const char* what;
        std::uint32_t stored;
        CrcMistake::Kind kind;
    };
    const Case cases[] = {
        {"pointer_field included", MsbCrcUpdate(MsbCrcUpdate(kCrcStart, pointer), covered),
         CrcMistake::Kind::kPointerFieldIncluded},
        {"without the header", MsbCrcUpdate(kCrcStart, covered.subspan(3)),
         CrcMistake::Kind::kWithoutHeader},
        {"bytes reversed", reversed, CrcMistake::Kind::kRelated},
        {"inverted", ~crc, CrcMistake::Kind::kRelated},
        {"anything else", 0x12345678, CrcMistake::Kind::kUnknown},
    };
    for (const Case& c : cases) {
        StreamWriter writer;
        writer.Sections(0x0011, {WithCrc(good, c.stored)});
        const Read read = ReadStream(writer.Stored());
        ASSERT_EQ(read.report.badSections.size(), 1u) << c.what;
        EXPECT_EQ(read.report.badSections[0].mistake.kind, c.kind) << c.what;
    }
}

TEST(TransportStreamTest, SectionsArePackedSpannedAndStuffedAsMultiplexersDo) {
    StreamWriter writer;
    // Three in one packet, then stuffing; then one over five packets followed by another.
    writer.Sections(0x0011, {LongSection(0x42, 1, Bytes(10, 1)), LongSection(0x46, 2, Bytes(10, 2)),
                             LongSection(0x4A, 3, Bytes(10, 3))});
    writer.Sections(0x0012, {LongEit(), LongSection(0x4F, 9, Bytes(50, 4))});
    // A section that ends in a packet whose pointer_field says where the next one starts.
    const Bytes first = LongSection(0x42, 1, Bytes(200, 5));
    const Bytes second = LongSection(0x42, 1, Bytes(8, 6));
    Bytes head = {0x00};
    head.insert(head.end(), first.begin(), first.begin() + 183);
    writer.Packet(0x0011, true, head);
    Bytes tail = {static_cast<std::uint8_t>(first.size() - 183)};
    tail.insert(tail.end(), first.begin() + 183, first.end());
    tail.insert(tail.end(), second.begin(), second.end());
    writer.Packet(0x0011, true, tail);
    const Read read = ReadStream(writer.Stored());
    EXPECT_EQ(Counts(read.report, 0x0011, 0x42), "3/0/0/0");
    EXPECT_EQ(Counts(read.report, 0x0011, 0x46), "1/0/0/0");
    EXPECT_EQ(Counts(read.report, 0x0011, 0x4A), "1/0/0/0");
    EXPECT_EQ(Counts(read.report, 0x0012, 0x4E), "1/0/0/0");
    EXPECT_EQ(Counts(read.report, 0x0012, 0x4F), "1/0/0/0");
}

TEST(TransportStreamTest, EveryPacketSizeAndEverySplitReadsAlike) {
    StreamWriter writer = ProgramStart();
    for (int i = 0; i < 20; ++i) {
        writer.Filler();
        writer.Sections(0x0012, {LongEit()});
        writer.Sections(kCuePid, {i == 7 ? WithBadCrc(Cue()) : Cue()});
    }
    for (const std::size_t size : {188, 192, 204}) {
        Bytes stream = {'j', 'u', 'n', 'k', 0x47, 0x00};
        const Bytes stored = writer.Stored(size);
        stream.insert(stream.end(), stored.begin(), stored.end());
        for (const std::size_t chunk : {1, 7, 188, 1000, 1 << 20}) {
            const Read read = ReadStream(stream, chunk);
            const std::string where =
                std::to_string(size) + " in chunks of " + std::to_string(chunk);
            ASSERT_TRUE(read.isStream) << where;
            EXPECT_EQ(read.report.packetSize, size) << where;
            EXPECT_EQ(read.report.skippedBytes, 6u) << where;
            EXPECT_EQ(read.report.packets, writer.PacketCount()) << where;
            EXPECT_EQ(Counts(read.report, 0x0012, 0x4E), "20/0/0/0") << where;
            EXPECT_EQ(Counts(read.report, kCuePid, 0xFC), "19/1/0/0") << where;
            ASSERT_EQ(read.report.badSections.size(), 1u) << where;
            EXPECT_EQ(read.report.trailingBytes, 0u) << where;
        }
    }
}

TEST(TransportStreamTest, ALostSyncIsFoundAgainAndCutsOnlyTheSectionsInProgress) {
    StreamWriter before;
    for (int i = 0; i < 5; ++i) {
        before.Filler();  // enough for a steady sync at the start
    }
    before.Sections(0x0011, {LongSection(0x42, 1, Bytes(10, 1))});
    before.Sections(0x0012, {LongEit()});
    StreamWriter after;
    after.Sections(0x0011, {LongSection(0x42, 1, Bytes(10, 1))});
    after.Sections(0x0012, {LongEit()});
    Bytes stream = before.Stored();
    // The EIT's last three packets are lost in a burst of junk.
    stream.resize(stream.size() - 3 * 188);
    stream.insert(stream.end(), 177, 'x');
    const Bytes rest = after.Stored();
    stream.insert(stream.end(), rest.begin(), rest.end());
    for (const std::size_t chunk : {1, 200, 1 << 20}) {
        const Read read = ReadStream(stream, chunk);
        EXPECT_EQ(read.report.skippedBytes, 0u);
        EXPECT_EQ(read.report.syncLosses, 1u);
        EXPECT_EQ(read.report.resyncBytes, 177u);
        EXPECT_EQ(Counts(read.report, 0x0011, 0x42), "2/0/0/0");
        EXPECT_EQ(Counts(read.report, 0x0012, 0x4E), "1/0/0/1");
    }
}

// Junk between two packets is skipped to the byte, whatever its length, the packet size and
// the pieces the stream arrives in: a time code that a search window cuts off from its sync
// byte still starts the packet after the junk. The junk comes after the first search's window,
// so that the search for the lost sync runs on windows of its own.
TEST(TransportStreamTest, JunkOfAnyLengthIsSkippedToTheByteInChunksOfAnySize) {
    constexpr std::size_t kBefore = 400;
    constexpr std::size_t kAfter = 20;
    StreamWriter writer;
    for (std::size_t i = 0; i < kBefore + kAfter; ++i) {
        writer.Sections(0x0000, {PatSection({{1, kPmtPid}})});
    }
    std::uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525 + 1013904223; };
    for (const std::size_t size : {188, 192, 204}) {
        const Bytes packets = writer.Stored(size);
        const std::size_t junkAt = kBefore * size;
        const std::size_t syncOffset = size == 192 ? 4 : 0;
        for (std::size_t junk = 1; junk <= 3 * size; junk += (junk % size) < 8 ? 1 : 7) {
            for (const bool anySyncByte : {false, true}) {
                Bytes stream(packets.begin(), packets.begin() + junkAt);
                for (std::size_t i = 0; i < junk; ++i) {
                    // A sync byte where the next packet's would be, or one packet size before a
                    // real one, would rightly be taken for a packet.
                    const bool couldSync = i == syncOffset || (junk + syncOffset - i) % size == 0;
                    const auto byte = static_cast<std::uint8_t>(next() >> 24);
                    stream.push_back(byte == 0x47 && (!anySyncByte || couldSync) ? 0x46 : byte);
                }
                stream.insert(stream.end(), packets.begin() + junkAt, packets.end());
                const std::string where = std::to_string(junk) + " bytes of junk in " +
                                          std::to_string(size) + "-byte packets" +
                                          (anySyncByte ? ", sync bytes among them" : "");
                for (const std::size_t chunk : {1, 5, 188, 1000, 1 << 20}) {
                    // The packets well before the junk come in one piece, the rest in chunks.
                    TransportStreamReader reader({});
                    const std::size_t whole = junkAt - 2 * size;
                    reader.Feed(std::span(stream).first(whole));
                    for (std::size_t at = whole; at < stream.size(); at += chunk) {
                        reader.Feed(
                            std::span(stream).subspan(at, std::min(chunk, stream.size() - at)));
                    }
                    reader.Finish();
                    const StreamReport report = reader.Report();
                    const std::string how = where + ", in chunks of " + std::to_string(chunk);
                    ASSERT_EQ(report.packets, kBefore + kAfter) << how;
                    EXPECT_EQ(report.resyncBytes, junk) << how;
                    EXPECT_EQ(Counts(report, 0x0000, 0x00), "420/0/0/0") << how;
                }
            }
        }
    }
}

TEST(TransportStreamTest, MissingOrDamagedPacketsMakeSectionsIncompleteNeverBad) {
    struct Case {
        const char* what;
        std::vector<PacketFlags> secondPacket;  // each a copy of the section's second packet
        std::string counts;
        std::uint64_t PidTrouble::*counted;  // nullptr: no trouble
        bool lastCopyChanged = false;        // the last copy's payload is another's
    };
    const auto flags = [](std::optional<std::uint8_t> counter, bool transportError = false,
                          bool scrambled = false, bool discontinuity = false) {
        PacketFlags made;
        made.counter = counter;
        made.transportError = transportError;
        made.scrambled = scrambled;
        made.discontinuity = discontinuity;
        return made;
    };
    const Case cases[] = {
        {"a continuity jump", {flags(9)}, "1/0/0/1", &PidTrouble::continuityJumps},
        {"a damaged packet", {flags({}, true)}, "1/0/0/1", &PidTrouble::transportErrors},
        {"a scrambled packet", {flags({}, false, true)}, "1/0/0/1", &PidTrouble::scrambled},
        {"an announced discontinuity", {flags(9, false, false, true)}, "1/0/0/1", nullptr},
        {"a packet sent twice", {flags({}), flags(1)}, "2/0/0/0", nullptr},
        // The third copy breaks the counter's rule, but the section's bytes are all there.
        {"a packet sent three times",
         {flags({}), flags(1), flags(1)},
         "2/0/0/0",
         &PidTrouble::continuityJumps},
        {"a packet sent twice, then one of another payload with its counter",
         {flags({}), flags(1), flags(1)},
         "1/0/0/1",
         &PidTrouble::continuityJumps,
         true},
    };
    // The section in packets of 182 bytes of payload, leaving room for a discontinuity flag.
    Bytes unit = {0x00};
    const Bytes eit = LongEit();
    unit.insert(unit.end(), eit.begin(), eit.end());
    const auto part = [&](std::size_t packet) {
        const std::size_t start = packet * 182;
        return Bytes(
            unit.begin() + static_cast<std::ptrdiff_t>(start),
            unit.begin() + static_cast<std::ptrdiff_t>(std::min(unit.size(), start + 182)));
    };
    for (const Case& c : cases) {
        StreamWriter writer;
        writer.Packet(0x0012, true, part(0));
        for (std::size_t copy = 0; copy < c.secondPacket.size(); ++copy) {
            Bytes payload = part(1);
            if (c.lastCopyChanged && copy + 1 == c.secondPacket.size()) {
                payload[0] ^= 0xFF;
            }
            writer.Packet(0x0012, false, payload, c.secondPacket[copy]);
        }
        for (std::size_t packet = 2; packet * 182 < unit.size(); ++packet) {
            writer.Packet(0x0012, false, part(packet));
        }
        writer.Sections(0x0012, {LongEit()});
        const Read read = ReadStream(writer.Stored());
        EXPECT_EQ(Counts(read.report, 0x0012, 0x4E), c.counts) << c.what;
        const PidTrouble* trouble = Trouble(read.report, 0x0012);
        if (c.counted == nullptr) {
            EXPECT_EQ(trouble, nullptr) << c.what;
        } else {
            ASSERT_NE(trouble, nullptr) << c.what;
            EXPECT_EQ(trouble->*c.counted, 1u) << c.what;
        }
    }
}

// A pointer_field of 183 in a packet of 184 payload bytes ends the section in progress with the
// packet; one more points past the packet: the packet is lost, and counted.
TEST(TransportStreamTest, APointerFieldPastItsPacketIsCountedAndCutsTheSectionInProgress) {
    struct Case {
        std::uint8_t pointer;
        bool sectionInProgress;
        std::string counts;
        std::uint64_t pastPacket;
    };
    const Case cases[] = {
        {183, true, "1/0/0/1", 0},
        {184, true, "1/0/0/1", 1},
        {200, true, "1/0/0/1", 1},
        {255, false, "1/0/0/0", 1},
    };
    const Bytes eit = LongEit();
    for (const Case& c : cases) {
        StreamWriter writer;
        if (c.sectionInProgress) {
            Bytes head = {0x00};
            head.insert(head.end(), eit.begin(), eit.begin() + 183);
            writer.Packet(0x0012, true, head);
        }
        Bytes stray(184, 0xFF);
        stray[0] = c.pointer;
        writer.Packet(0x0012, true, stray);
        writer.Sections(0x0012, {eit});
        const Read read = ReadStream(writer.Stored());
        const std::string what = "pointer_field " + std::to_string(c.pointer);
        EXPECT_EQ(Counts(read.report, 0x0012, 0x4E), c.counts) << what;
        const PidTrouble* trouble = Trouble(read.report, 0x0012);
        EXPECT_EQ(trouble == nullptr ? 0 : trouble->pointersPastPacket, c.pastPacket) << what;
    }
}

TEST(TransportStreamTest, WhichSectionsCarryACrcFollowsTheTableId) {
    StreamWriter writer;
    writer.Sections(0x0014, {ShortSection(0x70, {0xE0, 0x01, 0x12, 0x00, 0x00}, false),
                             ShortSection(0x73, {0xE0, 0x01, 0x12, 0x00, 0x00, 0xF0, 0x00}, true)});
    writer.Sections(0x0010, {ShortSection(0x72, Bytes(8, 0x00), false)});
    writer.Sections(0x0011, {LongSection(0x72, 0, Bytes(8, 0x00))});  // its last 4 bytes are no CRC
    writer.Sections(0x0013, {ShortSection(0x71, Bytes(4, 0x00), false)});
    const Read read = ReadStream(writer.Stored());
    EXPECT_EQ(Counts(read.report, 0x0014, 0x70), "0/0/1/0") << "TDT";
    EXPECT_EQ(Counts(read.report, 0x0014, 0x73), "1/0/0/0") << "TOT";
    EXPECT_EQ(Counts(read.report, 0x0010, 0x72), "0/0/1/0") << "ST";
    EXPECT_EQ(Counts(read.report, 0x0011, 0x72), "0/0/1/0") << "ST in the long form";
    EXPECT_EQ(Counts(read.report, 0x0013, 0x71), "0/0/1/0") << "RST";
}

TEST(TransportStreamTest, SectionLengthsBeyondTheirLimitsAreBrokenSections) {
    StreamWriter writer;
    Bytes pmt = PmtSection(1, {});
    pmt[1] = 0xB3;  // section_length 0x3xx: above 1021
    Bytes sdt = LongSection(0x42, 1, {});
    sdt[1] = 0xBF;
    sdt[2] = 0xFE;  // 4094: above 4093
    writer.Sections(0x0000, {pmt});
    writer.Sections(0x0011, {sdt, LongSection(0x42, 1, {})});
    writer.Sections(0x0011, {LongSection(0x42, 1, {})});
    const Read read = ReadStream(writer.Stored());
    EXPECT_EQ(Counts(read.report, 0x0000, 0x02), "0/0/0/1");
    EXPECT_EQ(Counts(read.report, 0x0011, 0x42), "1/0/0/1") << "the rest of the packet is lost";
    ASSERT_NE(Trouble(read.report, 0x0011), nullptr);
    EXPECT_EQ(Trouble(read.report, 0x0011)->brokenLengths, 1u);
}

TEST(TransportStreamTest, TablePidsComeFromThePatThePmtsAndTheSettings) {
    StreamWriter writer = ProgramStart();
    writer.Sections(0x0300, {LongSection(0x40, 1, {})});
    writer.Sections(kCuePid, {Cue()});
    writer.Sections(0x0400, {Cue()});
    TsReaderSettings settings;
    settings.tablePids = {0x0300};
    const Read read = ReadStream(writer.Stored(), 1 << 16, settings);
    EXPECT_EQ(Counts(read.report, 0x0300, 0x40), "1/0/0/0") << "given";
    EXPECT_EQ(Counts(read.report, kCuePid, 0xFC), "1/0/0/0") << "declared by the PMT";
    EXPECT_EQ(Counts(read.report, 0x0400, 0xFC), "-") << "named by nothing";
}

TEST(TransportStreamTest, TenBadSectionsPerPidAreListedAndTheRestCounted) {
    StreamWriter writer;
    for (int i = 0; i < 13; ++i) {
        writer.Sections(0x0011, {WithBadCrc(LongSection(0x42, 1, {}))});
    }
    const Read read = ReadStream(writer.Stored());
    EXPECT_EQ(read.report.badSections.size(), kListedBadPerPid);
    ASSERT_EQ(read.report.unlistedBad.size(), 1u);
    EXPECT_EQ(read.report.unlistedBad[0].pid, 0x0011);
    EXPECT_EQ(read.report.unlistedBad[0].count, 3u);
}

// However many PIDs a stream has, its list of bad sections stays short: once the stream's bound
// is reached, every PID counts the rest.
TEST(TransportStreamTest, BadSectionsListedPerStreamAreBoundedAndTheRestCountedPerPid) {
    constexpr std::size_t kPids = 2 * kListedBadPerStream / kListedBadPerPid;
    constexpr std::uint64_t kBadPerPid = kListedBadPerPid + 2;
    StreamWriter writer;
    TsReaderSettings settings;
    for (std::size_t i = 0; i < kPids; ++i) {
        const auto pid = static_cast<std::uint16_t>(0x0100 + i);
        settings.tablePids.push_back(pid);
        for (std::uint64_t bad = 0; bad < kBadPerPid; ++bad) {
            writer.Sections(pid, {WithBadCrc(LongSection(0x42, 1, {}))});
        }
    }
    const Read read = ReadStream(writer.Stored(), 1 << 16, settings);
    ASSERT_EQ(read.report.badSections.size(), kListedBadPerStream);
    EXPECT_EQ(read.report.badSections.back().pid, 0x0100 + kPids / 2 - 1)
        << "the first PIDs list theirs";
    ASSERT_EQ(read.report.unlistedBad.size(), kPids);
    for (std::size_t i = 0; i < kPids; ++i) {
        const UnlistedBad& unlisted = read.report.unlistedBad[i];
        EXPECT_EQ(unlisted.pid, 0x0100 + i);
        EXPECT_EQ(unlisted.count, i < kPids / 2 ? kBadPerPid - kListedBadPerPid : kBadPerPid)
            << "PID " << unlisted.pid;
    }
}

// However many table ids a stream's PIDs carry, its rows stay few: the first (PID, table id)
// rows are listed up to the stream's bound, and each PID counts every later table id in one row.
// Each of 80 PIDs carries the 124 table ids 0x80 to 0xFB, all with a good CRC, then all again
// with a bad one.
TEST(TransportStreamTest, TableRowsPastTheStreamsBoundAreFoldedIntoOneRowPerPid) {
    constexpr std::size_t kPids = 80;
    constexpr std::uint8_t kFirstId = 0x80;
    constexpr std::size_t kIds = 124;
    StreamWriter writer;
    TsReaderSettings settings;
    for (std::size_t i = 0; i < kPids; ++i) {
        settings.tablePids.push_back(static_cast<std::uint16_t>(0x0100 + i));
    }
    for (const bool good : {true, false}) {
        for (const std::uint16_t pid : settings.tablePids) {
            for (std::size_t id = kFirstId; id < kFirstId + kIds; ++id) {
                const Bytes section = LongSection(static_cast<std::uint8_t>(id), 1, {});
                writer.Sections(pid, {good ? section : WithBadCrc(section)});
            }
        }
    }
    const Read read = ReadStream(writer.Stored(), 1 << 16, settings);

    struct PidRows {
        std::size_t pid;  // counted from 0x0100
        std::size_t listed;
        std::uint16_t folded;
    };
    // 66 PIDs of 124 rows and 8 of the next take the 8192 rows.
    static_assert(kListedTablesPerStream == 66 * kIds + 8);
    const PidRows expected[] = {{0, kIds, 0}, {65, kIds, 0}, {66, 8, kIds - 8}, {79, 0, kIds}};
    for (const PidRows& rows : expected) {
        const auto pid = static_cast<std::uint16_t>(0x0100 + rows.pid);
        std::vector<TableCounts> tables;
        std::copy_if(read.report.tables.begin(), read.report.tables.end(),
                     std::back_inserter(tables),
                     [pid](const TableCounts& table) { return table.pid == pid; });
        ASSERT_EQ(tables.size(), rows.listed + (rows.folded != 0)) << "PID " << pid;
        for (std::size_t row = 0; row < rows.listed; ++row) {
            EXPECT_EQ(tables[row].tableId, kFirstId + row) << "PID " << pid << ", in order";
            EXPECT_EQ(tables[row].foldedIds, 0u) << "PID " << pid;
            EXPECT_EQ(Counts(read.report, pid, tables[row].tableId), "1/1/0/0") << "PID " << pid;
        }
        if (rows.folded != 0) {
            const TableCounts& other = tables.back();
            EXPECT_EQ(other.foldedIds, rows.folded) << "PID " << pid;
            EXPECT_EQ(other.sections, 2u * rows.folded) << "PID " << pid;
            EXPECT_EQ(other.crcOk, rows.folded) << "PID " << pid;
            EXPECT_EQ(other.crcBad, rows.folded) << "PID " << pid;
        }
    }
    std::size_t listed = 0;
    for (const TableCounts& table : read.report.tables) {
        listed += table.foldedIds == 0;
    }
    EXPECT_EQ(listed, kListedTablesPerStream);
    EXPECT_EQ(read.report.tables.size(), kListedTablesPerStream + kPids - 66);
    const TableCounts totals = Totals(read.report);
    EXPECT_EQ(totals.sections, 2 * kPids * kIds);
    EXPECT_EQ(totals.crcOk, kPids * kIds);
    EXPECT_EQ(totals.crcBad, kPids * kIds);
}

TEST(TransportStreamTest, ALastPacketCutShortEndsTheSectionInProgress) {
    StreamWriter writer;
    writer.Sections(0x0012, {LongEit()});
    Bytes stream = writer.Stored();
    stream.resize(stream.size() - 100);
    const Read read = ReadStream(stream);
    EXPECT_EQ(read.report.trailingBytes, 88u);
    EXPECT_EQ(Counts(read.report, 0x0012, 0x4E), "0/0/0/1");
}

TEST(TransportStreamTest, BytesWithoutASteadySyncAreNoStream) {
    Bytes text(100000, 'a');
    for (std::size_t i = 0; i < text.size(); i += 188 * 4) {
        text[i] = 0x47;  // a sync byte now and then is not a steady spacing
    }
    const Read read = ReadStream(text);
    EXPECT_FALSE(read.isStream);
    EXPECT_EQ(read.searched, kSyncSearchBytes);
    EXPECT_FALSE(ReadStream(Bytes(1000, 'a')).isStream);
    EXPECT_EQ(ReadStream(Bytes(1000, 'a')).searched, 1000u);
    EXPECT_EQ(ReadStream({}).searched, 0u);

    StreamWriter one;
    one.Sections(0x0000, {PatSection({{1, kPmtPid}})});
    EXPECT_TRUE(ReadStream(one.Stored()).isStream) << "a stream of one packet";
    TsReaderSettings settings;
    settings.layout = LayoutOfSize(204);
    EXPECT_FALSE(ReadStream(ProgramStart().Stored(), 1 << 16, settings).isStream)
        << "188-byte packets read as 204";
}

TEST(SectionTest, AnyLengthFieldIsCheckedAgainstItsTable) {
    struct Case {
        Bytes header;
        bool possible;
    };
    const Case cases[] = {
        {{0x02, 0xB3, 0xFD}, true},   // PMT of 1021
        {{0x02, 0xB3, 0xFE}, false},  // PMT of 1022
        {{0x4E, 0xBF, 0xFD}, true},   // EIT of 4093
        {{0x4E, 0xBF, 0xFE}, false},
        {{0x42, 0xB0, 0x08}, false},  // long form: 5 field bytes and a CRC do not fit in 8
        {{0x42, 0xB0, 0x09}, true},
        {{0xFC, 0x30, 0x03}, false},  // SCTE-35: no room for its CRC
        {{0x70, 0x70, 0x00}, true},   // an empty TDT is odd, but has nothing it lacks
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SectionLengthProblem(ReadSectionHeader(c.header.data())) == nullptr, c.possible)
            << int{c.header[0]} << " " << int{c.header[1]} << " " << int{c.header[2]};
    }
}

TEST(SectionTest, PublishedSectionsCheckAsPublished) {
    // A hand-edited PMT with the CRC of its earlier version, and a splice_insert cue.
    const Bytes pmt = {0x02, 0xB0, 0x12, 0x00, 0x01, 0xC1, 0x00, 0x00, 0xE1, 0x01, 0xF0,
                       0x00, 0x03, 0xE1, 0x01, 0xF0, 0x00, 0xEC, 0xE2, 0xB0, 0x94};
    const SectionCrc pmtCrc = CheckSectionCrc(pmt);
    EXPECT_TRUE(pmtCrc.Bad());
    EXPECT_EQ(pmtCrc.computed, 0x8DFF3411u);
    const auto cue =
        DecodeBase64("/DAxAAAAAAAAAP/wFAUAAAD5f+//vbeKtH4AUmNiAAAAAAAMAQpDVUVJUJ8xMjEqiKYAKA==");
    ASSERT_TRUE(std::holds_alternative<Bytes>(cue));
    const SectionCrc cueCrc = CheckSectionCrc(std::get<Bytes>(cue));
    EXPECT_TRUE(cueCrc.Verified());
    EXPECT_EQ(cueCrc.stored, 0x88A60028u);
}

TEST(Base64Test, DecodesBothAlphabetsAndRefusesWhatIsNone) {
    struct Case {
        const char* text;
        const char* bytesOrProblem;
    };
    const Case cases[] = {
        {"", ""},
        {"/w==", "ff"},
        {"_w", "ff"},
        {"+/8A", "fbff00"},
        {"-_8A", "fbff00"},
        {"TWFu\n TWE=", "4d616e4d61"},
        {"TWF", "4d61"},
        {"T", "the text is cut short: its last character holds no whole byte"},
        {"TW#u", "'#' at position 3 is not a base64 character"},
        {"TWE中", "'中' at position 4 is not a base64 character"},
        {"TQ==TQ", "'T' at position 5 follows the padding '='"},
    };
    for (const Case& c : cases) {
        const auto decoded = DecodeBase64(c.text);
        std::string got;
        if (const auto* problem = std::get_if<Base64Problem>(&decoded)) {
            got = problem->message;
        } else {
            for (const std::uint8_t byte : std::get<Bytes>(decoded)) {
                static const char* const kDigits = "0123456789abcdef";
                got += kDigits[byte >> 4];
                got += kDigits[byte & 15];
            }
        }
        EXPECT_EQ(got, c.bytesOrProblem) << c.text;
    }
}

}  // namespace
