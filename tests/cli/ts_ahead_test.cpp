// The analysis of a transport stream read ahead on other threads, a chunk at a time, reports
// exactly what the ordered reading of the same file reports, in text and in JSON: for every kind
// of stream the tests build, cut at every packet of a small stream and at random places of a big
// one, packets straddling the chunks where they do not start on a packet.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <random>
#include <string>

#include "cli/commands/ts_check.h"
#include "cli/input/named_input.h"
#include "cli/report/ts_json_report.h"
#include "cli/report/ts_text_report.h"
#include "formats/ts_reader.h"
#include "tests/formats/ts_timeline.h"

namespace {

constexpr std::uint16_t kPmtPid = 0x1000;
constexpr std::uint16_t kCuePid = 0x0200;

// A program with cues, a section spanning packets, a bad CRC, packets sent twice or lost, and
// damaged and scrambled ones.
StreamWriter TroubledProgram() {
    StreamWriter writer;
    writer.Sections(0x0000, {PatSection({{1, kPmtPid}})});
    writer.Sections(kPmtPid, {PmtSection(1, {{0x02, 0x0100}, {0x86, kCuePid}})});
    for (int round = 0; round < 40; ++round) {
        writer.Filler();
        writer.Sections(kCuePid,
                        {ShortSection(0xFC, Bytes(40, static_cast<std::uint8_t>(round)), true)});
        writer.Sections(0x0012, {LongSection(0x4E, 7, Bytes(700, 0x5A))});
        writer.Sections(0x0011, {round % 7 == 3 ? WithBadCrc(LongSection(0x42, 1, Bytes(30, 0x20)))
                                                : LongSection(0x42, 1, Bytes(30, 0x20))});
        if (round % 9 == 4) {
            writer.RepeatLast();
            writer.SkipCounter(0x0012);
        }
        writer.Filler(0x0100, {round % 11 == 5, round % 13 == 6, round % 5 == 2, std::nullopt});
    }
    return writer;
}

// Bytes joined one after the other.
Bytes Joined(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

// Sections that differ from their PID's last, so that each takes the CRC found where its chunk
// was read, when one was: several in a packet, one after the end of a section that spans
// packets, behind an adaptation field; in packets lost, sent twice, damaged or scrambled; and
// packets on a table PID that start no section they hold whole.
StreamWriter ChangingSections() {
    StreamWriter writer;
    writer.Sections(0x0000, {PatSection({{1, kPmtPid}})});
    writer.Sections(kPmtPid, {PmtSection(1, {{0x02, 0x0100}})});
    for (int round = 0; round < 60; ++round) {
        const auto mark = static_cast<std::uint8_t>(round);
        const Bytes sdt = LongSection(0x42, 1, Bytes(20 + round % 5, mark), mark % 32);
        writer.Sections(0x0011, {sdt, round % 7 == 3 ? WithBadCrc(sdt) : sdt,
                                 ShortSection(0x72, Bytes(3, mark), false)});
        if (round % 6 == 1) {
            writer.RepeatLast();
        }
        // A long section cut by a lost packet, then one after its pointer_field.
        const Bytes eit = LongSection(0x4E, 7, Bytes(400, mark));
        const Bytes next = LongSection(0x4E, 8, Bytes(30, mark));
        writer.Packet(0x0012, true, Joined({{0}, Bytes(eit.begin(), eit.begin() + 183)}));
        if (round % 9 == 4) {
            writer.SkipCounter(0x0012);
        }
        writer.Packet(0x0012, false, Bytes(eit.begin() + 183, eit.begin() + 367));
        const auto rest = static_cast<std::uint8_t>(eit.size() - 367);
        writer.Packet(0x0012, true,
                      Joined({{rest},
                              Bytes(eit.begin() + 367, eit.end()),
                              next,
                              Bytes(184 - 1 - rest - next.size(), 0xFF)}));
        // Behind an adaptation field, with its discontinuity_indicator now and then.
        writer.Packet(0x0011, true, Joined({{0}, LongSection(0x42, 3, Bytes(8, mark))}),
                      {false, false, round % 4 == 0, std::nullopt});
        const Bytes damaged = Joined({{0}, LongSection(0x42, 4, Bytes(12, mark))});
        if (round % 10 == 7) {
            writer.Packet(0x0011, true, damaged, {true, false, false, std::nullopt});
        }
        if (round % 8 == 5) {
            writer.Packet(0x0011, true, damaged, {false, true, false, std::nullopt});
        }
        if (round % 11 == 2) {
            // A section_length too short for a long form, and a pointer_field past the packet.
            writer.Packet(0x0011, true, Joined({{0, 0x42, 0xF0, 0x03}, Bytes(180, mark)}));
            writer.Packet(0x0011, true, Joined({{200}, Bytes(183, mark)}));
        }
        writer.Filler();
    }
    return writer;
}

// junk bytes without a sync byte before the stream, where its middle would be, and after it.
Bytes WithJunk(const Bytes& stream, std::size_t before, std::size_t middle, std::size_t after) {
    const auto half = static_cast<std::ptrdiff_t>(stream.size() / 2 / 188 * 188);
    Bytes joined(before, 0x5A);
    joined.insert(joined.end(), stream.begin(), stream.begin() + half);
    joined.insert(joined.end(), middle, 0x5A);
    joined.insert(joined.end(), stream.begin() + half, stream.end());
    joined.insert(joined.end(), after, 0x5A);
    return joined;
}

Bytes Timed(void (*make)(Timeline&)) {
    Timeline timeline;
    make(timeline);
    return TimelineStream(timeline);
}

struct Stream {
    const char* name;
    Bytes bytes;
    std::size_t packetSize = 188;
};

std::vector<Stream> SmallStreams() {
    const StreamWriter program = TroubledProgram();
    return {
        {"sound timeline", Timed([](Timeline& t) { t.sdtPeriod = 50; })},
        {"timeline with gaps", Timed([](Timeline& t) {
             t.patGap = {500, 1200};
             t.pcrGap = {1500, 1700};
             t.ptsGap = {2000, 2900};
             t.teletextGap = {100, 2000};
         })},
        {"timeline with faults", Timed([](Timeline& t) {
             t.pcrJumpAt = 900;
             t.scrambledAt = 1011;
             t.counterSkippedAt = 1111;
             t.tripledAt = 1211;
             t.damagedAt = 1311;
             t.strayAt = 1411;
             t.nullAt = 50;
             t.bFrames = true;
         })},
        {"timeline with a PCR on the PAT's PID", Timed([](Timeline& t) { t.patPidPcrAt = 0; })},
        {"troubled program", program.Stored()},
        {"changing sections", ChangingSections().Stored()},
        {"changing sections, 204-byte packets", ChangingSections().Stored(204), 204},
        {"troubled program, 192-byte packets", program.Stored(192), 192},
        {"troubled program, 204-byte packets", program.Stored(204), 204},
        {"troubled program between junk", WithJunk(program.Stored(), 100, 1000, 77)},
        {"timeline between junk", WithJunk(Timed([](Timeline&) {}), 5, 400, 187)},
    };
}

// The files of one test, removed at its end.
class TsAheadTest : public testing::Test {
  protected:
    void TearDown() override {
        for (const std::string& name : written_) {
            std::filesystem::remove(name);
        }
    }

    std::string Write(const Bytes& bytes) {
        const std::string name = "/tmp/quilmar-ts-ahead-" + std::to_string(getpid()) + "-" +
                                 std::to_string(written_.size()) + ".ts";
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        written_.push_back(name);
        return name;
    }

  private:
    std::vector<std::string> written_;
};

// The text and the JSON report of the file that read feeds to a reader.
template <class Read>
std::string Reports(const std::string& name, Read read) {
    TransportStreamReader reader({});
    const InputReading reading = read(reader);
    EXPECT_EQ(reading.error, "");
    reader.Finish();
    EXPECT_TRUE(reader.IsTransportStream());
    const StreamCheck check{name, {}, Outcome::kUnreadable, reader.Report()};
    return TsTextReport(check, true) + TsJsonStream(check, true, true);
}

std::string Ordered(const std::string& name) {
    return Reports(name, [&](TransportStreamReader& reader) {
        return ReadInput(name, 0,
                         [&](std::span<const std::uint8_t> bytes) { return reader.Feed(bytes); });
    });
}

// Read ahead by three threads, whatever the machine's cores.
std::string Ahead(const std::string& name, std::size_t chunk) {
    return Reports(name, [&](TransportStreamReader& reader) {
        return FeedStream(name, std::nullopt, reader, {1, chunk, 4, 3, 4});
    });
}

TEST_F(TsAheadTest, EveryPacketAChunkGivesTheOrderedReport) {
    for (const Stream& stream : SmallStreams()) {
        SCOPED_TRACE(stream.name);
        const std::string name = Write(stream.bytes);
        const std::string ordered = Ordered(name);
        EXPECT_EQ(Ahead(name, stream.packetSize), ordered);
        // Chunks that start at every place of a packet in turn.
        EXPECT_EQ(Ahead(name, stream.packetSize + 1), ordered);
        // Chunks long enough for the headers found in them to stand for their packets.
        EXPECT_EQ(Ahead(name, 8 * stream.packetSize + 3), ordered);
        // Chunks that hold many sections whole, and cut others.
        EXPECT_EQ(Ahead(name, 50 * stream.packetSize + 7), ordered);
    }
}

TEST_F(TsAheadTest, ChunksAtRandomPlacesOfABigStreamGiveTheOrderedReport) {
    const std::string name =
        Write(WithJunk(TimelineStream(LongTroubledTimeline(60000)), 3, 5000, 100));
    const std::string ordered = Ordered(name);
    std::mt19937 random(36);
    for (int draw = 0; draw < 6; ++draw) {
        const std::size_t chunk = std::uniform_int_distribution<std::size_t>(1000, 300000)(random);
        SCOPED_TRACE(testing::Message() << "chunks of " << chunk << " bytes");
        EXPECT_EQ(Ahead(name, chunk), ordered);
    }
}

// The stream is cut short while it is read: its reading fails as the other readings of a
// changed file do.
TEST_F(TsAheadTest, AStreamThatShrinksOrGrowsWhileReadFailsAsChanged) {
    for (const std::uintmax_t changedLength : {std::uintmax_t{188 * 10}, std::uintmax_t{1 << 22}}) {
        const std::string name = Write(Timed([](Timeline& t) { t.milliseconds = 10000; }));
        TransportStreamReader reader({});
        bool changed = false;
        const InputReading reading = ReadInputAhead(
            name, [](std::size_t, std::span<const std::uint8_t>) {},
            [&](std::optional<std::size_t>, std::span<const std::uint8_t> bytes) {
                if (!std::exchange(changed, true)) {
                    std::filesystem::resize_file(name, changedLength);
                }
                return reader.Feed(bytes);
            },
            {1, 4096, 2, 2, 4});
        EXPECT_EQ(reading.error, kChangedWhileRead) << "changed to " << changedLength;
    }
}

}  // namespace
