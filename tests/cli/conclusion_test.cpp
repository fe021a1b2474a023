// A mismatch with --expect on a file that its first reading left without related checksums is
// explained by a second reading, which must give what the first gave: a file that changed or went
// away in between fails as a reading that fails, and a match reads nothing again.
#include "cli/commands/conclusion.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kCrcOfDigits = 0x0376E6E7;  // of "123456789"

TEST(ConcludeByRereadingTest, AFileThatChangedSinceItsFirstReadingFails) {
    const fs::path path =
        fs::temp_directory_path() / ("quilmar-conclusion-" + std::to_string(::getpid()));
    const std::string name = path.string();
    const auto write = [&](const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    };
    struct Case {
        const char* what;
        std::uint32_t expected;
        std::function<void()> change;  // between the first reading and the conclusion
        std::string out;
        std::string err;
        bool ok;
    };
    const Case cases[] = {
        {"unchanged, matching", kCrcOfDigits, [] {}, name + ": OK\n", "", true},
        {"changed, matching: not read again", kCrcOfDigits, [&] { write("123456780"); },
         name + ": OK\n", "", true},
        {"unchanged, explained", 0xFC891918, [] {}, name + ": FAILED\n",
         "quilmar-crc: " + name +
             ": computed 376E6E7, expected FC891918, which is its CRC-32/BZIP2\n",
         false},
        {"unchanged, unexplained", 0x12345678, [] {}, name + ": FAILED\n",
         "quilmar-crc: " + name +
             ": computed 376E6E7, expected 12345678, which matches no related checksum\n",
         false},
        {"same length, other bytes", 0x12345678, [&] { write("123456780"); },
         name + ": FAILED open or read\n",
         "quilmar-crc: " + name + ": the file changed while it was read\n", false},
        {"grown", 0xFC891918, [&] { write("1234567890"); }, name + ": FAILED open or read\n",
         "quilmar-crc: " + name + ": the file changed while it was read\n", false},
        {"removed", 0x12345678, [&] { fs::remove(path); }, name + ": FAILED open or read\n",
         "quilmar-crc: " + name + ": No such file or directory\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("123456789");
        Options options;
        options.expected = c.expected;
        ASSERT_TRUE(RereadsOnMismatch(name, options));
        c.change();
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const bool ok = ConcludeByRereading(InputName{name}, kCrcOfDigits, options);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(err, c.err);
    }
    fs::remove(path);
}

// Standard input, FIFOs, directories and images are read once, their related checksums with
// them; so are the checksums that --stm32 or --related ask for.
TEST(ConcludeByRereadingTest, OnlyARegularFileReadWholeIsReadAgain) {
    const fs::path folder =
        fs::temp_directory_path() / ("quilmar-rereading-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "file") << "123456789";
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    Options expecting;
    expecting.expected = 0;
    Options stm32 = expecting;
    stm32.stm32 = true;
    Options image = expecting;
    image.ihex = true;
    Options related;
    related.related = true;
    Options plain;
    struct Case {
        std::string name;
        const Options& options;
        bool rereads;
    };
    const Case cases[] = {
        {(folder / "file").string(), expecting, true},
        {"-", expecting, false},
        {(folder / "fifo").string(), expecting, false},
        {folder.string(), expecting, false},
        {(folder / "missing").string(), expecting, false},
        {(folder / "file").string(), stm32, false},
        {(folder / "file").string(), image, false},
        {(folder / "file").string(), related, false},
        {(folder / "file").string(), plain, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RereadsOnMismatch(c.name, c.options), c.rereads) << c.name;
    }
    fs::remove_all(folder);
}

}  // namespace
