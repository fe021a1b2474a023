#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "formats/ts_reader.h"
#include "tests/formats/ts_timeline.h"

namespace {

StreamReport Read(const Bytes& stream, CheckLimits limits = {}) {
    TsReaderSettings settings;
    settings.limits = limits;
    TransportStreamReader reader(settings);
    // Chunks of an odd size, so that packets straddle them.
    constexpr std::size_t kChunk = 1000;
    for (std::size_t at = 0; at < stream.size(); at += kChunk) {
        reader.Feed(std::span(stream).subspan(at, std::min(kChunk, stream.size() - at)));
    }
    reader.Finish();
    return reader.Report();
}

std::optional<Ticks> Ms(std::optional<int> ms) {
    if (!ms) {
        return std::nullopt;
    }
    return *ms * kTicksPerMillisecond;
}

// The checks that fail, with their counts: "PAT_error_2 1", or "none".
std::string Failing(const CheckReport& report) {
    std::string failing;
    for (const CheckResult& check : report.checks) {
        if (check.count != 0) {
            failing += (failing.empty() ? "" : ", ") + std::string(CheckName(check.id)) + " " +
                       std::to_string(check.count);
        }
    }
    return failing.empty() ? "none" : failing;
}

// A fault of the stream, the one check it must fail, and the first occurrence it must find there.
struct Fault {
    const char* name;
    std::function<void(Timeline&)> make;
    std::string failing;  // "none" for a stream that is sound
    CheckId check = CheckId::kTsSyncLoss;
    std::string seen;
    std::optional<int> valueMs;
    std::optional<int> packet;  // at its millisecond
    std::optional<std::uint16_t> pid;
};

// A stream that is sound despite what make does to it.
Fault Sound(const char* name, std::function<void(Timeline&)> make) {
    return {name, std::move(make), "none", CheckId::kTsSyncLoss, {}, {}, {}, {}};
}

const Fault kFaults[] = {
    Sound("Sound", [](Timeline&) {}),
    {"PatGapOfASecond",
     [](Timeline& t) {
         t.patGap = {1050, 2000};
     },
     "PAT_error_2 1", CheckId::kPatError2, "PAT interval", 1000, 2001, 0x0000},
    {"PmtOfAnotherTableId",
     [](Timeline& t) {
         t.pmtOtherTable = {1050, 2000};
     },
     "PMT_error_2 1", CheckId::kPmtError2, "PMT interval", 1000, 2002, 0x1000},
    {"PcrGapOf60Ms",
     [](Timeline& t) {
         t.pcrGap = {1001, 1041};
     },
     "PCR_repetition_error 1", CheckId::kPcrRepetitionError, "PCR interval", 60, 1060, 0x0100},
    {"PcrJumpWithoutDiscontinuityIndicator", [](Timeline& t) { t.pcrJumpAt = 1500; },
     "PCR_discontinuity_indicator_error 1", CheckId::kPcrDiscontinuityIndicatorError,
     "PCR difference", 2020, 1500, 0x0100},
    Sound("PcrJumpAnnounced",
          [](Timeline& t) {
              t.pcrJumpAt = 1500;
              t.jumpAnnounced = true;
          }),
    {"PtsGapOfASecond",
     [](Timeline& t) {
         t.ptsGap = {1044, 2043};
     },
     "PTS_error 1", CheckId::kPtsError, "PTS interval", 1000, 2043, 0x0100},
    {"ScrambledPacketWithoutCat", [](Timeline& t) { t.scrambledAt = 1006; }, "CAT_error 1",
     CheckId::kCatError, "scrambled packet without a CAT", std::nullopt, 1006, 0x0100},
    {"DeclaredPidStopsPastTheTimeout",
     [](Timeline& t) {
         t.milliseconds = 7000;
         t.teletextGap = {1000, 6500};
     },
     "PID_error 1", CheckId::kPidError, "no packet for", 5510, 6505, 0x0102},
    // The teletext PID carries no PTS in every fixture; a video PID must.
    {"VideoWithoutPts",
     [](Timeline& t) {
         t.ptsGap = {0, 3000};
     },
     "PTS_error 1", CheckId::kPtsError, "PTS interval", 2998, 2999, 0x0100},
    Sound("PcrWraps",
          [](Timeline& t) { t.pcrStart = (std::uint64_t{1} << 33) * 300 - 27'000'000; }),
    Sound("PtsWraps", [](Timeline& t) { t.ptsStart = (std::uint64_t{1} << 33) - 90000; }),
    Sound("BFramesReorderPts", [](Timeline& t) { t.bFrames = true; }),
    Sound("PcrOnThePatPid", [](Timeline& t) { t.patPidPcrAt = 0; }),
    Sound("NullPacketsKeepNoCounter", [](Timeline& t) { t.nullAt = 1006; }),
    {"LostPacket", [](Timeline& t) { t.counterSkippedAt = 1006; }, "Continuity_count_error 1",
     CheckId::kContinuityCountError, "continuity_counter 1 after 15", std::nullopt, 1006, 0x0100},
    {"ThirdCopy", [](Timeline& t) { t.tripledAt = 1006; }, "Continuity_count_error 1",
     CheckId::kContinuityCountError, "continuity_counter 0 a third time", std::nullopt, 1008,
     0x0100},
    {"DamagedPacket", [](Timeline& t) { t.damagedAt = 1006; }, "Transport_error 1",
     CheckId::kTransportError, "transport_error_indicator set", std::nullopt, 1006, 0x0100},
    {"PidNoTableNames", [](Timeline& t) { t.strayAt = 1006; }, "Unreferenced_PID 1",
     CheckId::kUnreferencedPid, "not named by the PAT, a PMT or the CAT", std::nullopt, 1006,
     0x0300},
    {"SdtEvery3Seconds",
     [](Timeline& t) {
         t.milliseconds = 7000;
         t.sdtPeriod = 3000;
     },
     "SI_repetition_error 2", CheckId::kSiRepetitionError, "SDT actual interval", 3000, 3007,
     0x0011},
};

class FaultTest : public testing::TestWithParam<Fault> {};

TEST_P(FaultTest, FailsItsCheckAndNoOther) {
    const Fault& fault = GetParam();
    Timeline timeline;
    fault.make(timeline);
    const StreamReport report = Read(TimelineStream(timeline));
    EXPECT_EQ(Failing(report.checks), fault.failing);
    const CheckResult& check = report.checks.checks[static_cast<std::size_t>(fault.check)];
    if (fault.failing == "none") {
        return;
    }
    ASSERT_TRUE(check.first);
    EXPECT_EQ(check.first->seen, fault.seen);
    EXPECT_EQ(check.first->toEnd, fault.name == std::string("VideoWithoutPts"))
        << "only a gap that lasts to the end runs to it";
    // Intervals between sections and packets count bytes, to a fraction of a millisecond.
    ASSERT_EQ(check.first->value.has_value(), fault.valueMs.has_value());
    if (fault.valueMs) {
        EXPECT_NEAR(static_cast<double>(*check.first->value),
                    static_cast<double>(*Ms(fault.valueMs)), kTicksPerMillisecond / 10);
    }
    EXPECT_EQ(check.first->packet, static_cast<std::uint64_t>(*fault.packet));
    // At the packet's sync byte, or at a section's table_id after the pointer_field.
    EXPECT_EQ(check.first->offset / 188, static_cast<std::uint64_t>(*fault.packet));
    ASSERT_TRUE(check.first->time);
    EXPECT_NEAR(static_cast<double>(*check.first->time), static_cast<double>(*Ms(fault.packet)),
                kTicksPerMillisecond / 10);
    EXPECT_EQ(check.first->pid, fault.pid);
}

INSTANTIATE_TEST_SUITE_P(Timeline, FaultTest, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             return std::string(info.param.name);
                         });

TEST(StreamClockTest, GivesTheDurationAndTheRatesOfAConstantBitrate) {
    Timeline timeline;
    timeline.nullAt = 50;  // 30 null packets
    const CheckReport report = Read(TimelineStream(timeline)).checks;
    ASSERT_TRUE(report.timing.duration);
    EXPECT_EQ(*report.timing.duration, 3 * kTicksPerSecond);
    EXPECT_NEAR(*report.timing.totalBitrate, 1'504'000, 1);
    EXPECT_NEAR(*report.timing.netBitrate, 1'504'000.0 * 2970 / 3000, 1);
    for (const PidSummary& pid : report.pids) {
        if (pid.pid == 0x0000) {
            // A packet every 100 ms: 15,040 bit/s on average and in every second.
            EXPECT_EQ(pid.what, "PAT");
            EXPECT_NEAR(*pid.averageBitrate, 15'040, 1);
            EXPECT_NEAR(*pid.peakBitrate, 15'040, 200);
        }
        if (pid.pid == 0x0100) {
            EXPECT_EQ(pid.streamType, 0x02);
            EXPECT_EQ(pid.what, "MPEG-2 video");
            EXPECT_EQ(pid.maxPcrInterval, 20 * kTicksPerMillisecond);
        }
        if (pid.pid == 0x0102) {
            EXPECT_EQ(pid.what, "teletext");
        }
    }
}

TEST(StreamClockTest, AStreamWithoutPcrSaysTheChecksOfTimeAreNotMeasurable) {
    StreamWriter writer;
    writer.Sections(0x0000, {PatSection({{1, 0x1000}})});
    writer.Filler();
    const CheckReport report = Read(writer.Stored()).checks;
    EXPECT_FALSE(report.timing.hasPcr);
    EXPECT_FALSE(report.timing.duration);
    for (const CheckId id :
         {CheckId::kPatError2, CheckId::kPmtError2, CheckId::kPidError,
          CheckId::kPcrRepetitionError, CheckId::kPtsError, CheckId::kSiRepetitionError}) {
        EXPECT_EQ(report.checks[static_cast<std::size_t>(id)].measure, Measure::kNoPcr)
            << CheckName(id);
    }
    EXPECT_EQ(report.checks[static_cast<std::size_t>(CheckId::kPcrAccuracyError)].measure,
              Measure::kNotFromFile);
}

TEST(StreamClockTest, LimitsFollowTheSettings) {
    Timeline timeline;
    timeline.pcrGap = {1001, 1041};  // 60 ms
    timeline.ptsGap = {1044, 1643};  // 600 ms
    CheckLimits limits;
    limits.pcr = 100 * kTicksPerMillisecond;
    limits.pts = 500 * kTicksPerMillisecond;
    EXPECT_EQ(Failing(Read(TimelineStream(timeline), limits).checks), "PTS_error 1");
}

TEST(SyncCheckTest, OneDamagedSyncByteIsASyncByteErrorAndTwoLoseTheSync) {
    for (const int damaged : {1, 2}) {
        Bytes stream = TimelineStream({});
        for (int k = 0; k < damaged; ++k) {
            stream[(1006 + k) * 188] = 0x00;
        }
        const CheckReport report = Read(stream).checks;
        EXPECT_EQ(Failing(report),
                  damaged == 1 ? "Sync_byte_error 1" : "TS_sync_loss 1, Sync_byte_error 1")
            << damaged;
        const CheckResult& error = report.checks[static_cast<std::size_t>(CheckId::kSyncByteError)];
        ASSERT_TRUE(error.first);
        EXPECT_EQ(error.first->offset, 1006u * 188);
        EXPECT_EQ(error.first->time, 1006 * kTicksPerMillisecond);
    }
}

}  // namespace
