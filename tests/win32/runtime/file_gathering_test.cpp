// The meeting place of the processes of one choice in Explorer's menu, on real Win32: this test
// process gathers, and a thread of its own hands files over as another process would.
#include <windows.h>

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>
#include <vector>

#include "runtime/file_gathering.h"

namespace {

constexpr std::int32_t kArrivalWaitMs = 10000;

TEST(FileGathering, FilesHandedOverArriveWholeInOrderUntilTheGatheringEnds) {
    ASSERT_EQ(StartGathering(), GatheringStart::Gathering);
    EXPECT_EQ(StartGathering(), GatheringStart::HeldByAnother);
    // Deeper than the 260 characters that Windows once allowed, and in no ANSI code page.
    const std::vector<std::string> files = {"Z:\\数据\\한글 ✓.bin",
                                            "\\\\?\\Z:\\" + std::string(3000, 'a') + ".bin"};
    auto handing = std::async(std::launch::async, [&files] {
        std::vector<HandOver> results;
        for (const std::string& file : files) {
            results.push_back(HandToGatherer(file));
        }
        return results;
    });

    EXPECT_EQ(AwaitHandedFile(kArrivalWaitMs), files[0]);
    EXPECT_EQ(AwaitHandedFile(kArrivalWaitMs), files[1]);
    EXPECT_EQ(handing.get(), (std::vector<HandOver>{HandOver::Taken, HandOver::Taken}));
    EXPECT_EQ(AwaitHandedFile(100), std::nullopt);
    EndGathering();

    EXPECT_EQ(HandToGatherer(files[0]), HandOver::NoGatherer);
    ASSERT_EQ(StartGathering(), GatheringStart::Gathering);
    EndGathering();
}

// The gatherer ends while a file is being handed over: its process learns that it was not taken.
TEST(FileGathering, AFileHandedOverAsTheGatheringEndsIsNotTaken) {
    ASSERT_EQ(StartGathering(), GatheringStart::Gathering);
    auto handing =
        std::async(std::launch::async, [] { return HandToGatherer("Z:\\数据\\固件.bin"); });
    Sleep(200);
    EndGathering();

    EXPECT_NE(handing.get(), HandOver::Taken);
    ASSERT_EQ(StartGathering(), GatheringStart::Gathering);
    EXPECT_EQ(AwaitHandedFile(100), std::nullopt);
    EndGathering();
}

}  // namespace
