/*
 * Checks that sharing work among threads changes no result. One test counts how often a team runs
 * each task; the other scans the same bytes in the same pieces without a team and with one, then
 * compares the length, the middle registers and the last four bytes. The scan without a team is
 * the reference, so a mistake common to both would not show here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "core/crc_model_registers.h"
#include "core/crc_sample_scan.h"
#include "core/work_team.h"

namespace {

std::vector<std::uint8_t> RandomBytes(std::size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(length);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

// The piece length must not be 0, or the loop would never end. The last piece is whatever remains.
CrcSampleScan Scan(std::span<const std::uint8_t> bytes, std::size_t piece, WorkTeam* team) {
    CrcSampleScan scan;
    while (!bytes.empty()) {
        const std::size_t taken = std::min(piece, bytes.size());
        scan.Update(bytes.first(taken), team);
        bytes = bytes.subspan(taken);
    }
    return scan;
}

TEST(ThreadedWorkTeam, RunsEveryTaskOnceInEveryRound) {
    WorkTeam team(3);
    // Covers no tasks at all, and counts below, equal to and above the 3 given to the team.
    for (const std::size_t tasks : {0u, 1u, 2u, 3u, 4u, 63u, 1000u}) {
        for (int round = 0; round < 20; ++round) {
            // Atomic, as tasks may run on several threads at once. Counting instead of flagging
            // shows a task that ran twice.
            std::vector<std::atomic<int>> runs(tasks);
            team.Run(tasks, [&](std::size_t i) { runs[i].fetch_add(1); });
            for (std::size_t i = 0; i < tasks; ++i) {
                ASSERT_EQ(runs[i].load(), 1) << "task " << i << " of " << tasks;
            }
        }
    }
}

// A team's scan against one thread's, in pieces long enough for the team and, between them,
// pieces too short for it, so that words and the held-back CRC fall across both kinds.
TEST(ThreadedSampleScan, PassesOverTheMiddleAsOneThreadDoes) {
    struct Case {
        std::size_t length;
        std::size_t piece;
    };
    // The first case leaves a piece of only 3 bytes after one of 262144. The second gives 15
    // pieces of 65537 bytes and one of 65522, so the pieces start at changing offsets within a
    // word. The fourth divides evenly.
    const Case cases[] = {
        {(256u << 10) + 3, 256u << 10},    {(1u << 20) + 1, (64u << 10) + 1},
        {(1u << 20) + 2, (96u << 10) + 7}, {3u << 20, 1u << 20},
        {(200u << 10) + 5, 70001},
    };
    WorkTeam team(4);
    const std::size_t registers = TheCrcModelRegisters().registers.size();
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> bytes =
            RandomBytes(c.length, static_cast<unsigned>(c.length));
        const CrcSampleScan alone = Scan(bytes, c.piece, nullptr);
        const CrcSampleScan threaded = Scan(bytes, c.piece, &team);
        ASSERT_EQ(threaded.Length(), alone.Length());
        for (const unsigned wordSize : {1u, 2u, 4u}) {
            for (std::size_t r = 0; r < registers; ++r) {
                EXPECT_EQ(threaded.Middle(r, wordSize), alone.Middle(r, wordSize))
                    << c.length << " bytes in pieces of " << c.piece << ", register " << r
                    << ", words of " << wordSize;
            }
        }
        EXPECT_TRUE(std::ranges::equal(threaded.LastFour(), alone.LastFour()));
    }
}

}  // namespace
