// The live stream's interval figures, events, RTP headers and datagrams, at exact times.
#include <gtest/gtest.h>

#include <vector>

#include "formats/live_datagram.h"
#include "formats/live_events.h"
#include "formats/live_intervals.h"
#include "formats/live_tables.h"
#include "formats/rtp_header.h"
#include "formats/rtp_sequence.h"
#include "tests/formats/ts_writer.h"

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

LiveCounts PacketTotals(std::uint64_t packets, std::uint64_t nullPackets) {
    LiveCounts counts;
    counts.packets = packets;
    counts.nullPackets = nullPackets;
    return counts;
}

TEST(IntervalAccountTest, BitratesAreThePacketsOfTheIntervalOverItsLength) {
    IntervalAccount account(milliseconds(500));
    ASSERT_FALSE(account.Due(milliseconds(499)));
    ASSERT_TRUE(account.Due(milliseconds(500)));
    // 1,000 packets, 100 of them null, in half a second: 1000 * 188 * 8 * 2 bits per second.
    const IntervalFigures first = account.Close(PacketTotals(1000, 100));
    EXPECT_EQ(first.start, milliseconds(0));
    EXPECT_EQ(first.end, milliseconds(500));
    EXPECT_EQ(first.totalBitrate, 3'008'000U);
    EXPECT_EQ(first.netBitrate, 2'707'200U);
    // The next interval counts only what came after the first.
    const IntervalFigures second = account.Close(PacketTotals(1500, 100));
    EXPECT_EQ(second.start, milliseconds(500));
    EXPECT_EQ(second.counts.packets, 500U);
    EXPECT_EQ(second.totalBitrate, 1'504'000U);
    EXPECT_EQ(second.netBitrate, 1'504'000U);
}

TEST(IntervalAccountTest, TheLongestGapIsBetweenArrivalsOrLastsAtTheEnd) {
    IntervalAccount account(seconds(1));
    for (const int at : {10, 20, 320, 330, 600, 900}) {
        account.Arrival(milliseconds(at));
    }
    EXPECT_EQ(account.Close({}).longestGap, milliseconds(300));
    // Silent from 900 ms on: the silence lasts into the next intervals.
    EXPECT_EQ(account.Close({}).longestGap, milliseconds(1100));
    EXPECT_EQ(account.Close({}).longestGap, milliseconds(2100));
    account.Arrival(milliseconds(3050));
    EXPECT_EQ(account.Close({}).longestGap, milliseconds(2150));
}

TEST(PacketBitrateTest, HoldsADayOfTenGigabitsAndNoDuration) {
    EXPECT_EQ(PacketBitrate(7, LiveTime{}), 0U);
    const std::uint64_t packets = 10'000'000'000ULL / (188 * 8) * 86'400;
    EXPECT_NEAR(static_cast<double>(PacketBitrate(packets, seconds(86'400))), 1e10, 2e3);
}

std::vector<LiveEventKind> Kinds(const std::vector<LiveEvent>& events) {
    std::vector<LiveEventKind> kinds;
    for (const LiveEvent& event : events) {
        kinds.push_back(event.kind);
    }
    return kinds;
}

TEST(StreamWatchTest, DownAfterTheSilenceAndUpWithTheOutageOnce) {
    StreamWatch watch(seconds(3));
    EXPECT_TRUE(watch.Arrival(milliseconds(100), "10.0.0.1:1000").empty());
    EXPECT_TRUE(watch.Tick(milliseconds(3099)).empty());
    const std::vector<LiveEvent> down = watch.Tick(milliseconds(3100));
    ASSERT_EQ(Kinds(down), std::vector{LiveEventKind::kStreamDown});
    EXPECT_EQ(down[0].at, milliseconds(3100));
    EXPECT_TRUE(watch.Tick(milliseconds(9000)).empty());
    const std::vector<LiveEvent> up = watch.Arrival(milliseconds(9100), "10.0.0.1:1000");
    ASSERT_EQ(Kinds(up), std::vector{LiveEventKind::kStreamUp});
    EXPECT_EQ(up[0].outage, milliseconds(9000));
    EXPECT_TRUE(watch.Arrival(milliseconds(9200), "10.0.0.1:1000").empty());
}

TEST(StreamWatchTest, NothingFromTheStartIsDown) {
    StreamWatch watch(seconds(1));
    EXPECT_EQ(Kinds(watch.Tick(seconds(1))), std::vector{LiveEventKind::kStreamDown});
}

TEST(StreamWatchTest, AFlappingStreamIsSaidOnceThenItsStateWhenItSettles) {
    StreamWatch watch(seconds(1));
    std::vector<LiveEventKind> said;
    const auto add = [&](const std::vector<LiveEvent>& events) {
        const std::vector<LiveEventKind> kinds = Kinds(events);
        said.insert(said.end(), kinds.begin(), kinds.end());
    };
    // Down for a second, up for a second, five times over.
    for (int cycle = 0; cycle < 5; ++cycle) {
        const milliseconds start(cycle * 3000);
        add(watch.Arrival(start, "a"));
        add(watch.Tick(start + seconds(1)));
    }
    add(watch.Arrival(seconds(15), "a"));
    const std::vector<LiveEventKind> expected = {
        LiveEventKind::kStreamDown, LiveEventKind::kStreamUp, LiveEventKind::kStreamDown,
        LiveEventKind::kStreamUp, LiveEventKind::kStreamFlapping};
    EXPECT_EQ(said, expected);
    // Up for the whole window since the last change: said once.
    for (int at = 15'500; at < 75'000; at += 500) {
        add(watch.Arrival(milliseconds(at), "a"));
        add(watch.Tick(milliseconds(at)));
    }
    add(watch.Tick(seconds(75)));
    ASSERT_EQ(said.size(), expected.size() + 1);
    EXPECT_EQ(said.back(), LiveEventKind::kStreamUp);
}

TEST(StreamWatchTest, AContinuityBurstStartsAndEndsWithItsTotalsPerPid) {
    StreamWatch watch(seconds(3));
    EXPECT_TRUE(watch.IntervalClosed(seconds(1), {}).empty());
    const std::vector<LiveEvent> start = watch.IntervalClosed(seconds(2), {{0x100, 2}});
    ASSERT_EQ(Kinds(start), std::vector{LiveEventKind::kContinuityBurstStart});
    EXPECT_EQ(start[0].pids, (std::vector<PidCount>{{0x100, 2}}));
    EXPECT_TRUE(watch.IntervalClosed(seconds(3), {{0x20, 1}, {0x100, 3}}).empty());
    const std::vector<LiveEvent> end = watch.IntervalClosed(seconds(4), {});
    ASSERT_EQ(Kinds(end), std::vector{LiveEventKind::kContinuityBurstEnd});
    EXPECT_EQ(end[0].pids, (std::vector<PidCount>{{0x20, 1}, {0x100, 5}}));
    EXPECT_TRUE(watch.IntervalClosed(seconds(5), {}).empty());
}

TEST(StreamWatchTest, ASenderChangeIsSaidAtMostOnceInTheHoldoff) {
    StreamWatch watch(seconds(3));
    EXPECT_TRUE(watch.Arrival(milliseconds(0), "a:1").empty());
    const std::vector<LiveEvent> changed = watch.Arrival(milliseconds(10), "b:2");
    ASSERT_EQ(Kinds(changed), std::vector{LiveEventKind::kSenderChanged});
    EXPECT_EQ(changed[0].before, "a:1");
    EXPECT_EQ(changed[0].after, "b:2");
    // Two senders in turn.
    for (int at = 20; at < 10'010; at += 10) {
        EXPECT_TRUE(watch.Arrival(milliseconds(at), at % 20 == 0 ? "a:1" : "b:2").empty()) << at;
    }
    EXPECT_EQ(Kinds(watch.Arrival(milliseconds(10'010), "b:2")),
              std::vector{LiveEventKind::kSenderChanged});
}

std::vector<std::uint8_t> RtpPacket(std::uint8_t first, std::uint16_t sequence,
                                    std::vector<std::uint8_t> rest) {
    std::vector<std::uint8_t> packet = {first,
                                        0x80 | kRtpPayloadMp2t,
                                        static_cast<std::uint8_t>(sequence >> 8),
                                        static_cast<std::uint8_t>(sequence),
                                        1,
                                        2,
                                        3,
                                        4,
                                        0xAA,
                                        0xBB,
                                        0xCC,
                                        0xDD};
    packet.insert(packet.end(), rest.begin(), rest.end());
    return packet;
}

struct RtpCase {
    const char* name;
    std::vector<std::uint8_t> datagram;
    std::optional<std::vector<std::uint8_t>> payload;  // nullopt: refused
};

TEST(RtpHeaderTest, ThePayloadIsAfterTheCsrcsAndExtensionAndBeforeThePadding) {
    const RtpCase cases[] = {
        {"plain", RtpPacket(0x80, 7, {0x47, 1}), std::vector<std::uint8_t>{0x47, 1}},
        {"two CSRCs", RtpPacket(0x82, 7, {0, 0, 0, 1, 0, 0, 0, 2, 0x47}),
         std::vector<std::uint8_t>{0x47}},
        {"extension of one word", RtpPacket(0x90, 7, {0xBE, 0xDE, 0, 1, 9, 9, 9, 9, 0x47}),
         std::vector<std::uint8_t>{0x47}},
        {"padding of 3", RtpPacket(0xA0, 7, {0x47, 5, 0, 3}), std::vector<std::uint8_t>{0x47}},
        {"version 1", RtpPacket(0x40, 7, {0x47}), std::nullopt},
        {"CSRCs past the end", RtpPacket(0x83, 7, {0, 0, 0, 1}), std::nullopt},
        {"extension past the end", RtpPacket(0x90, 7, {0xBE, 0xDE, 0, 4, 0x47}), std::nullopt},
        {"padding past the end", RtpPacket(0xA0, 7, {0x47, 200}), std::nullopt},
        {"short", {0x80, 33, 0, 1}, std::nullopt},
    };
    for (const RtpCase& c : cases) {
        const std::optional<RtpHeader> header = ParseRtpHeader(c.datagram);
        ASSERT_EQ(header.has_value(), c.payload.has_value()) << c.name;
        if (header) {
            EXPECT_EQ(header->sequence, 7U) << c.name;
            EXPECT_EQ(header->payloadType, kRtpPayloadMp2t) << c.name;
            EXPECT_EQ(header->timestamp, 0x01020304U) << c.name;
            EXPECT_EQ(header->ssrc, 0xAABBCCDDU) << c.name;
            EXPECT_EQ(std::vector<std::uint8_t>(header->payload.begin(), header->payload.end()),
                      *c.payload)
                << c.name;
        }
    }
}

struct SequenceCase {
    const char* name;
    std::vector<std::uint16_t> sequence;
    std::uint64_t lost;
    std::uint64_t reordered;
};

TEST(RtpSequenceTest, GapsAreLostAndLateOnesReorderedAcrossTheWrap) {
    const SequenceCase cases[] = {
        {"in order across the wrap", {65534, 65535, 0, 1}, 0, 0},
        {"two missing", {10, 11, 14, 15}, 2, 0},
        {"two swapped", {10, 12, 11, 13}, 0, 1},
        {"swapped across the wrap", {65534, 0, 65535, 1}, 0, 1},
        {"sent twice", {10, 11, 11, 12}, 0, 1},
        {"a restarted sender", {10, 11, 40000, 40001}, 0, 0},
    };
    for (const SequenceCase& c : cases) {
        RtpSequence sequence;
        for (const std::uint16_t number : c.sequence) {
            sequence.Take(number);
        }
        EXPECT_EQ(sequence.Counts().lost, c.lost) << c.name;
        EXPECT_EQ(sequence.Counts().reordered, c.reordered) << c.name;
    }
}

std::vector<std::uint8_t> Packets(std::size_t count, std::size_t size, std::uint16_t pid) {
    std::vector<std::uint8_t> bytes(count * size, 0xFF);
    for (std::size_t at = 0; at < bytes.size(); at += size) {
        bytes[at] = 0x47;
        bytes[at + 1] = static_cast<std::uint8_t>(pid >> 8);
        bytes[at + 2] = static_cast<std::uint8_t>(pid);
    }
    return bytes;
}

TEST(PacketsOfDatagramTest, OneToSevenWholePacketsOfOneSize) {
    EXPECT_EQ(PacketsOfDatagram(Packets(7, 188, 0x1FFF), std::nullopt)->nullPackets, 7U);
    EXPECT_EQ(PacketsOfDatagram(Packets(1, 188, 0x100), std::nullopt)->packets, 1U);
    EXPECT_EQ(PacketsOfDatagram(Packets(7, 204, 0x100), std::nullopt)->packets, 7U);
    EXPECT_FALSE(PacketsOfDatagram(Packets(8, 188, 0x100), std::nullopt));
    EXPECT_FALSE(PacketsOfDatagram({}, std::nullopt));
    std::vector<std::uint8_t> cut = Packets(2, 188, 0x100);
    cut.pop_back();
    EXPECT_FALSE(PacketsOfDatagram(cut, std::nullopt));
    EXPECT_FALSE(PacketsOfDatagram(Packets(2, 188, 0x100), PacketLayout{204, 0}));
}

}  // namespace

namespace {

Bytes PmtOfVersion(std::uint8_t version, const std::vector<std::uint16_t>& streams) {
    Bytes body = {0xE1, 0x01, 0xF0, 0x00};  // PCR on 0x0101, no program descriptors
    for (const std::uint16_t pid : streams) {
        const Bytes stream = {0x02, static_cast<std::uint8_t>(0xE0 | pid >> 8),
                              static_cast<std::uint8_t>(pid), 0xF0, 0x00};
        body.insert(body.end(), stream.begin(), stream.end());
    }
    return LongSection(0x02, 1, body, version);
}

std::vector<TableChange> Changes(TableWatch& watch, const StreamWriter& writer) {
    const Bytes stored = writer.Stored();
    for (std::size_t at = 0; at < stored.size(); at += 188) {
        watch.Take(&stored[at]);
    }
    return watch.TakeChanges();
}

TEST(TableWatchTest, AVersionOrAPidSetThatChangesIsOneChange) {
    TableWatch watch;
    StreamWriter first;
    first.Sections(0x0000, {PatSection({{1, 0x0100}})});
    first.Sections(0x0100, {PmtOfVersion(0, {0x0101})});
    first.Sections(0x0100, {PmtOfVersion(0, {0x0101})});
    EXPECT_TRUE(Changes(watch, first).empty());

    StreamWriter second;
    second.Sections(0x0100, {PmtOfVersion(1, {0x0101, 0x0102})});
    second.Sections(0x0100, {WithBadCrc(PmtOfVersion(2, {0x0103}))});
    second.Sections(0x0000, {PatSection({{1, 0x0100}, {2, 0x0200}})});
    const std::vector<TableChange> expected = {
        {0x0100, 0x02, 1, "version 0, PIDs 0x0101", "version 1, PIDs 0x0101 0x0102"},
        {0x0000, 0x00, 1, "version 0, PIDs 0x0100", "version 0, PIDs 0x0100 0x0200"},
    };
    EXPECT_EQ(Changes(watch, second), expected);
}

}  // namespace
