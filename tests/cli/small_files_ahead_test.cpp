// Small regular files read ahead on helper threads give what they give read in order; every other
// name is left to the caller untouched: a FIFO opened ahead would wait here for a writer.
#include "cli/input/small_files_ahead.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <thread>

#include "tests/runtime/test_file.h"
#include "tests/support/held_to_cores.h"

namespace {

struct Mode {
    const char* name;
    bool stm32;
    bool related;
};

const Mode kModes[] = {
    {"CRC-32/MPEG-2", false, false},
    {"STM32 words and related", true, true},
};

// Lengths of files read ahead, up to one chunk, and the first one left to the caller.
const std::size_t kReadAhead[] = {0, 1, 4099, kInputChunkSize};
const std::size_t kLeftLength = kInputChunkSize + 1;

constexpr unsigned kHelpers = 3;

// Small files among names that are none, enough for every helper to start, so that the helpers
// take files at once and the others fall between them.
class ThreadedSmallFilesAheadTest : public testing::Test {
  protected:
    ThreadedSmallFilesAheadTest() : fifo_("/tmp/quilmar-ahead-fifo-" + std::to_string(getpid())) {
        mkfifo(fifo_.c_str(), 0600);
        const std::size_t window = SmallFilesAhead(Checksummer(false), kHelpers).Window();
        for (std::size_t round = 0; names_.size() < window; ++round) {
            // One file of a whole chunk is enough; the others are small.
            for (const std::size_t length : std::span(kReadAhead).first(round == 0 ? 4 : 3)) {
                small_.push_back(std::make_unique<TestFile>(
                    std::to_string(round) + "-" + std::to_string(length), length));
                names_.push_back(small_.back()->Name());
            }
            names_.insert(names_.end(), {"-", fifo_, "/tmp", left_.Name(), left_.Name() + ".none"});
        }
    }
    ~ThreadedSmallFilesAheadTest() override { std::filesystem::remove(fifo_); }

    const std::string fifo_;
    const TestFile left_{"left", kLeftLength};
    std::vector<std::unique_ptr<TestFile>> small_;
    std::vector<std::string> names_;
};

TEST_F(ThreadedSmallFilesAheadTest, SmallFilesGiveTheirChecksumsInOrderAndOthersAreLeft) {
    for (const Mode& mode : kModes) {
        SCOPED_TRACE(mode.name);
        SmallFilesAhead ahead(Checksummer(mode.stm32, mode.related), kHelpers);
        const std::vector<std::optional<FileChecksum>> read = ahead.Read(names_);
        ASSERT_EQ(read.size(), names_.size());
        std::size_t nextSmall = 0;
        for (std::size_t i = 0; i < names_.size(); ++i) {
            SCOPED_TRACE(names_[i]);
            if (nextSmall == small_.size() || names_[i] != small_[nextSmall]->Name()) {
                EXPECT_FALSE(read[i].has_value());
                continue;
            }
            ASSERT_TRUE(read[i].has_value());
            Checksummer inOrder(mode.stm32, mode.related);
            inOrder.Update(small_[nextSmall++]->Bytes());
            EXPECT_EQ(read[i]->reading.error, "");
            EXPECT_EQ(read[i]->checksummer.Length(), inOrder.Length());
            EXPECT_EQ(read[i]->checksummer.Value(0xFF), inOrder.Value(0xFF));
            if (mode.related) {
                EXPECT_EQ(read[i]->checksummer.Related().values, inOrder.Related().values);
            }
        }
        EXPECT_EQ(nextSmall, small_.size());
    }
}

// Without helpers, and for fewer names than two threads' share, the caller reads every file.
TEST_F(ThreadedSmallFilesAheadTest, NothingIsReadAheadWithoutHelpersOrForFewNames) {
    SmallFilesAhead alone(Checksummer(false), 0);
    EXPECT_EQ(alone.Window(), 1u);
    SmallFilesAhead ahead(Checksummer(false), kHelpers);
    const std::size_t share = ahead.Window() / (kHelpers + 1);
    for (const auto& read :
         {alone.Read(names_), ahead.Read(std::span(names_).first(2 * share - 1))}) {
        for (const std::optional<FileChecksum>& file : read) {
            EXPECT_FALSE(file.has_value());
        }
    }
}

// Without a count of its own, the reading ahead has a helper for each core the process may use
// beyond the caller's: three held to four cores; held to two, the machine's spare cores.
TEST(ThreadedSmallFilesAheadCoresTest, HelpersAreTheSpareCoresTheProcessMayUse) {
    const unsigned machine = std::thread::hardware_concurrency();
    const Checksummer blank(false);
    struct Case {
        unsigned cores;
        std::size_t window;
    };
    const Case cases[] = {
        {2, SmallFilesAhead(blank, machine > 2 ? machine - 1 : 0).Window()},
        {4, SmallFilesAhead(blank, 3).Window()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cores << " cores");
        std::size_t window = 0;
        if (RunOnCores(c.cores, [&] { window = SmallFilesAhead(blank).Window(); })) {
            EXPECT_EQ(window, c.window);
        }
    }
}

}  // namespace
