// Runs the built quilmar-crc as a user would and checks what it prints and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/crc_engine.h"
#include "core/crc_models.h"
#include "tests/formats/ts_timeline.h"

namespace {

namespace fs = std::filesystem;

struct CliRun {
    std::string out;
    std::string err;
    int status;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// length bytes that follow no short pattern, from seed on.
std::string PatternedBytes(std::size_t length, std::uint32_t seed) {
    std::string bytes(length, '\0');
    for (char& byte : bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<char>(seed >> 24);
    }
    return bytes;
}

class CliTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("quilmar-cli-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        fs::remove_all(dir_);
    }

    void WriteFile(const std::string& name, const std::string& content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }

    // Runs quilmar-crc with arguments as written in a shell, optionally feeding stdin.
    CliRun Crc(const std::string& args, const std::string& input = "") {
        return CrcWithOutput(args, ">stdout.txt", input);
    }

    // The same with standard output where a shell redirection sends it, SIGPIPE ignored.
    CliRun CrcWithOutput(const std::string& args, const std::string& outputRedirection,
                         const std::string& input = "") {
        WriteFile("stdin.bin", input);
        WriteFile("stdout.txt", "");
        const std::string command = std::string("trap '' PIPE; " QUILMAR_CRC_EMULATOR " '") +
                                    QUILMAR_CRC_PATH + "' " + args + " <stdin.bin " +
                                    outputRedirection + " 2>stderr.txt";
        const int raw = std::system(command.c_str());
        return {ReadFile(dir_ / "stdout.txt"), ReadFile(dir_ / "stderr.txt"), WEXITSTATUS(raw)};
    }

    fs::path dir_;
};

TEST_F(CliTest, PrintsOneLinePerFileWithTheNameAsGiven) {
    WriteFile("F", "123456789");
    WriteFile("E", "");
    fs::create_directory(dir_ / "sub");
    WriteFile("sub/two words.bin", std::string("\x01\x02", 2));
    const CliRun run = Crc("F E './sub/two words.bin'");
    EXPECT_EQ(run.out, "376E6E7  F\nFFFFFFFF  E\nDB2C9ECF  ./sub/two words.bin\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST_F(CliTest, ReadsStandardInputWithoutFilesOrForDash) {
    EXPECT_EQ(Crc("", "123456789").out, "376E6E7  -\n");
    EXPECT_EQ(Crc("-", "a").out, "E66C6494  -\n");
}

TEST_F(CliTest, MissingFileIsReportedAndTheOthersAreStillDone) {
    WriteFile("F", "123456789");
    const CliRun run = Crc("missing F");
    EXPECT_EQ(run.out, "376E6E7  F\n");
    EXPECT_NE(run.err.find("missing: No such file or directory"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 1);
}

TEST_F(CliTest, DirectoryIsAReadError) {
    fs::create_directory(dir_ / "folder");
    const CliRun run = Crc("folder");
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("folder: Is a directory"), std::string::npos) << run.err;
    EXPECT_EQ(run.status, 1);
}

TEST_F(CliTest, HexTakesEitherCaseAndBlanksBetweenWholeBytes) {
    struct Case {
        const char* args;
        const char* out;
    };
    const Case cases[] = {
        {"--hex 313233343536373839", "376E6E7\n"},
        {"--hex ABC", "A23FAF3A\n"},
        {"--hex 0ABC", "A23FAF3A\n"},
        {"--hex deadbeef", "81DA1A18\n"},
        {"--hex '31 32 3334 35\t36\n37 3839'", "376E6E7\n"},
        {"--hex=\"$(printf '31 32 33 34 35 36 37 38 39\r\n')\"", "376E6E7\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Crc(c.args);
        EXPECT_EQ(run.out, c.out) << c.args;
        EXPECT_EQ(run.err, "") << c.args;
        EXPECT_EQ(run.status, 0) << c.args;
    }
}

TEST_F(CliTest, BadHexNamesWhatIsWrongAndWhere) {
    struct Case {
        const char* args;
        const char* err;
    };
    const Case cases[] = {
        {"--hex 31x2", "invalid hex digit 'x' at position 3 (digits are 0-9, a-f and A-F)"},
        {"--hex \"$(printf '1\v2')\"", "invalid hex digit \\x0B at position 2"},
        {"--hex '12中'", "invalid hex digit '中' at position 3"},
        {"--hex \"$(printf '1\\344')\"", "invalid hex digit \\xE4 at position 2"},
        {"--hex '0 0b0'",
         "the group of digits at position 1 has an odd count and splits a byte (with blanks "
         "between groups, each group holds two digits per byte)"},
        {"--hex '00 b0 0d 1'", "the group of digits at position 10 has an odd count"},
        {"--hex ''", "--hex needs at least one digit"},
        {"--hex ' '", "--hex needs at least one digit"},
    };
    for (const Case& c : cases) {
        const CliRun run = Crc(c.args);
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err.rfind(std::string("quilmar-crc: ") + c.err, 0), 0u) << run.err;
        EXPECT_EQ(run.status, 2) << c.args;
    }
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    struct Case {
        const char* args;
        const char* err;
    };
    const Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"-x F", "unknown option '-x'"},
        {"--hex", "--hex needs an argument"},
        {"--hex 12 34", "--hex takes exactly one argument and no FILE beside it"},
        {"F --hex 12", "--hex takes exactly one argument and no FILE beside it"},
        {"--check=list", "--check takes no argument"},
        {"--quiet F", "--quiet is only meaningful with --check"},
        {"--status F", "--status is only meaningful with --check"},
        {"--ignore-missing F", "--ignore-missing is only meaningful with --check"},
        {"--hex 12 -c", "--hex and --check do not go together: --check reads lists of files"},
        {"--tag -c F", "--tag writes checksum lines; --check reads both kinds without it"},
        {"--tag --hex 12", "--tag writes checksum lines for files; --hex prints the bare checksum"},
        {"--expect", "--expect needs an argument"},
        {"--expect 123456789 F",
         "--expect takes 1 to 8 hex digits, optionally led by 0x and with blanks between byte "
         "pairs (\"03 76 E6 E7\"), not '123456789'"},
        {"--expect '' F", "--expect takes 1 to 8 hex digits"},
        {"--expect ' 376E6E7' F", "--expect takes 1 to 8 hex digits"},
        {"--expect '03  76' F", "--expect takes 1 to 8 hex digits"},
        {"--expect 0x F", "--expect takes 1 to 8 hex digits"},
        {"--related -c list",
         "--related does not go with --check, which takes the expected checksums from lists"},
        {"-c --expect 1 list",
         "--expect does not go with --check, which takes the expected checksums from lists"},
        {"--related --tag F", "--related does not go with --tag, which writes checksum lines"},
        {"--expect 1 --tag F", "--expect does not go with --tag, which writes checksum lines"},
        {"--related --expect 1 F",
         "--related and --expect do not go together: --expect already names the related "
         "checksum that its value is"},
        {"--identify --hex 12G4", "invalid hex digit 'G' at position 3"},
        {"--section --hex 12G4", "invalid hex digit 'G' at position 3"},
        {"--ts --packet-size 188 --packet-size 204 F", "--packet-size given twice"},
        {"--section --hex 00 --hex 11", "--hex given twice"},
    };
    for (const Case& c : cases) {
        const CliRun run = Crc(c.args);
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_EQ(run.err.rfind(std::string("quilmar-crc: ") + c.err, 0), 0u) << run.err;
        EXPECT_TRUE(run.err.ends_with("\nTry 'quilmar-crc --help'.\n")) << run.err;
        EXPECT_EQ(run.status, 2) << c.args;
    }
}

// Related checksums of "123456789" and of "12345678", whose STM32 word values need no pad.
constexpr const char* kRelatedOfNine[] = {
    "0376E6E7  CRC-32/MPEG-2",      "E7E67603  CRC-32/MPEG-2 bytes reversed",
    "FC891918  CRC-32/BZIP2",       "CBF43926  CRC-32/ISO-HDLC",
    "340BC6D9  CRC-32/JAMCRC",      "D9020D98  STM32 words pad FF",
    "AFF19057  STM32 words pad 00",
};

std::string RelatedLines(const char* const (&lines)[7], const std::string& suffix) {
    std::string text;
    for (const char* line : lines) {
        text += line + suffix + "\n";
    }
    return text;
}

TEST_F(CliTest, RelatedAndExpect) {
    WriteFile("F", "123456789");
    WriteFile("E", "");
    WriteFile("line\nfeed", "123456789");
    fs::create_directory(dir_ / "folder");
    const char* const relatedOfEight[] = {
        "49E3C2FB  CRC-32/MPEG-2",      "FBC2E349  CRC-32/MPEG-2 bytes reversed",
        "B61C3D04  CRC-32/BZIP2",       "9AE0DAAF  CRC-32/ISO-HDLC",
        "651F2550  CRC-32/JAMCRC",      "FEFC54F9  STM32 words pad FF",
        "FEFC54F9  STM32 words pad 00",
    };
    const std::string explained = "quilmar-crc: F: computed 376E6E7, expected ";
    struct Case {
        const char* args;
        std::string input;
        std::string out;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {"--related F", "", RelatedLines(kRelatedOfNine, "  F"), "", 0},
        {"--related", "123456789", RelatedLines(kRelatedOfNine, "  -"), "", 0},
        {"--related --hex '31 32 33 34 35 36 37 38'", "", RelatedLines(relatedOfEight, ""), "", 0},
        {"--related \"$(printf 'line\\nfeed')\"", "",
         RelatedLines(kRelatedOfNine, "  \\line\\nfeed"), "", 0},
        {"--related missing F", "", RelatedLines(kRelatedOfNine, "  F"),
         "quilmar-crc: missing: No such file or directory\n", 1},
        {"--expect 376e6e7 F", "", "F: OK\n", "", 0},
        {"--expect '03 76 E6 E7' F -", "123456789", "F: OK\n-: OK\n", "", 0},
        {"--expect=0x0376E6E7 --hex 313233343536373839", "", "OK\n", "", 0},
        {"--expect E7E67603 F", "", "F: FAILED\n",
         explained + "E7E67603, which is its CRC-32/MPEG-2 bytes reversed\n", 1},
        {"--expect FC891918 F", "", "F: FAILED\n",
         explained + "FC891918, which is its CRC-32/BZIP2\n", 1},
        {"--expect CBF43926 F", "", "F: FAILED\n",
         explained + "CBF43926, which is its CRC-32/ISO-HDLC\n", 1},
        {"--expect 340BC6D9 F", "", "F: FAILED\n",
         explained + "340BC6D9, which is its CRC-32/JAMCRC\n", 1},
        {"--expect D9020D98 F", "", "F: FAILED\n",
         explained + "D9020D98, which is its STM32 words pad FF\n", 1},
        {"--expect AFF19057 F", "", "F: FAILED\n",
         explained + "AFF19057, which is its STM32 words pad 00\n", 1},
        {"--expect 12345678 F", "", "F: FAILED\n",
         explained + "12345678, which matches no related checksum\n", 1},
        {"--expect 12345678 --hex 313233343536373839", "", "FAILED\n",
         "quilmar-crc: hex digits: computed 376E6E7, expected 12345678, which matches no related "
         "checksum\n",
         1},
        {"--expect 376E6E7 F E missing", "", "F: OK\nE: FAILED\nmissing: FAILED open or read\n",
         "quilmar-crc: E: computed FFFFFFFF, expected 376E6E7, which matches no related "
         "checksum\nquilmar-crc: missing: No such file or directory\n",
         1},
        {"--expect 376E6E7 folder F", "", "folder: FAILED open or read\nF: OK\n",
         "quilmar-crc: folder: Is a directory\n", 1},
    };
    for (const Case& c : cases) {
        const CliRun run = Crc(c.args, c.input);
        EXPECT_EQ(run.out, c.out) << c.args;
        EXPECT_EQ(run.err, c.err) << c.args;
        EXPECT_EQ(run.status, c.status) << c.args;
    }
}

// --expect says of a large file what it says of the same bytes through standard input and through
// a FIFO, which are read once, in order: a match, a mismatch that a related checksum explains
// and one that none does.
TEST_F(CliTest, ExpectSaysOfAFileWhatItSaysOfItsStreamedBytes) {
    const std::string bytes = PatternedBytes((std::size_t{17} << 20) + 3, 36);
    WriteFile("large.bin", bytes);
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
    const std::string related = Crc("--related large.bin").out;
    const auto relatedValue = [&](const std::string& model) {
        const std::size_t end = related.find("  " + model + "  large.bin\n");
        return end == std::string::npos ? std::string() : related.substr(end - 8, 8);
    };
    struct Case {
        std::string expected;
        std::string err;  // what standard error holds for the file
        int status;
    };
    const Case cases[] = {
        {relatedValue("CRC-32/MPEG-2"), "", 0},
        {relatedValue("CRC-32/MPEG-2 bytes reversed"), "which is its CRC-32/MPEG-2 bytes reversed",
         1},
        {relatedValue("CRC-32/JAMCRC"), "which is its CRC-32/JAMCRC", 1},
        {"12345678", "which matches no related checksum", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ASSERT_EQ(c.expected.size(), 8u);
        const CliRun named = Crc("--expect " + c.expected + " large.bin");
        const CliRun streamed = Crc("--expect " + c.expected + " -", bytes);
        // The writer gives up when nothing opens the FIFO, so that the test ends either way.
        ASSERT_EQ(std::system("timeout 60 sh -c 'cat large.bin >fifo' &"), 0);
        const CliRun fromFifo = Crc("--expect " + c.expected + " fifo");
        EXPECT_EQ(named.status, c.status);
        EXPECT_NE(named.err.find(c.err), std::string::npos) << named.err;
        for (const auto& [run, name] : {std::pair{&streamed, "-"}, std::pair{&fromFifo, "fifo"}}) {
            const auto asNamed = [&name](std::string text) {
                const std::string shown(name);
                for (std::size_t at = 0; (at = text.find(shown + ":", at)) != std::string::npos;) {
                    text.replace(at, shown.size(), "large.bin");
                }
                return text;
            };
            EXPECT_EQ(asNamed(run->out), named.out) << name;
            EXPECT_EQ(asNamed(run->err), named.err) << name;
            EXPECT_EQ(run->status, named.status) << name;
        }
    }
}

// A file large enough to be read in parts, one per core while it is in the system's cache, gives
// what the same bytes give through standard input, which is read in order: every mode that reads
// the file whole and the ways the image options read, at every place the file's parts meet, on
// and off whole 32-bit words.
TEST_F(CliTest, LargeFilesGiveWhatTheirStreamedBytesGive) {
    // The options, then what names the file and what names standard input after them.
    struct Case {
        std::string options;
        std::string named = "large.bin";
        std::string streamed = "-";
    };
    const Case cases[] = {
        {""},
        {"--stm32"},
        {"--stm32 --pad FF"},
        {"--related"},
        {"--tag"},
        {"--expect 12345678"},
        {"--trailer be"},
        {"--trailer le"},
        {"--check", "large.sums", "streamed.sums"},
        {"--check", "wrong-large.sums", "wrong-streamed.sums"},
        {"--range 0x1000:0x2800003"},
        {"--range 0x13FFFFF:0x2800005"},
        {"--stm32 --range 0x13FFFFF:0x2800005"},
        {"--related --range 0x1001:0x3000000"},
    };
    for (const std::size_t length : {(std::size_t{40} << 20) + 12, (std::size_t{17} << 20) + 3}) {
        const std::string bytes = PatternedBytes(length, 29);
        WriteFile("large.bin", bytes);
        WriteFile("streamed.sums", Crc("-", bytes).out);
        WriteFile("large.sums", Crc("large.bin").out);
        WriteFile("wrong-streamed.sums", "12345678  -\n");
        WriteFile("wrong-large.sums", "12345678  large.bin\n");
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.options << " " << c.named << " over " << length << " bytes");
            const CliRun named = Crc(c.options + " " + c.named);
            const CliRun streamed = Crc(c.options + " " + c.streamed, bytes);
            EXPECT_EQ(named.status, streamed.status) << named.err;
            EXPECT_NE(streamed.out + streamed.err, "");
            const auto asStreamed = [](std::string text) {
                for (std::size_t at = 0; (at = text.find("large.bin", at)) != std::string::npos;) {
                    text.replace(at, 9, "-");
                }
                return text;
            };
            EXPECT_EQ(asStreamed(named.out), streamed.out);
            EXPECT_EQ(asStreamed(named.err), streamed.err);
        }
    }
}

// A transport stream large enough to be read ahead on other cores while it is in the system's
// cache is reported as its bytes through standard input, read in order, are: in text and in JSON,
// with the checks of time, a lost packet, junk and a tail of its last packet.
TEST_F(CliTest, LargeStreamsGiveWhatTheirStreamedBytesGive) {
    const Bytes packets = TimelineStream(LongTroubledTimeline(100000));
    std::string bytes(packets.begin(), packets.end());
    bytes.insert(bytes.size() / 2 / 188 * 188 + 7, std::string(1000, 'J'));
    bytes += std::string(100, 'J');
    WriteFile("large.ts", bytes);
    for (const std::string options : {"--ts --strict", "--ts --strict --json"}) {
        SCOPED_TRACE(options);
        const CliRun named = Crc(options + " large.ts");
        const CliRun streamed = Crc(options + " -", bytes);
        EXPECT_EQ(named.status, streamed.status);
        EXPECT_EQ(named.status, 1) << "the stream has errors of priority 1";
        std::string asStreamed = named.out;
        for (std::size_t at = 0; (at = asStreamed.find("large.ts", at)) != std::string::npos;) {
            asStreamed.replace(at, 8, "-");
        }
        EXPECT_EQ(asStreamed, streamed.out);
        EXPECT_EQ(named.err, streamed.err);
    }
}

// A sample large enough to be read in parts gives what its bytes give on standard input: a CRC
// found over words that fall across the parts' ends, behind a header.
TEST_F(CliTest, IdentifyGivesForALargeFileWhatItsStreamedBytesGive) {
    // A 3-byte header, then 17 MiB of data taken as 32-bit words with their bytes swapped, behind
    // their CRC-32/ISCSI stored little-endian in the first 4 bytes.
    const std::string data = PatternedBytes((std::size_t{17} << 20) + 3, 36);
    std::vector<std::uint8_t> covered(data.begin() + 3, data.end());
    for (std::size_t i = 0; i < covered.size(); i += 4) {
        std::reverse(covered.begin() + static_cast<std::ptrdiff_t>(i),
                     covered.begin() + static_cast<std::ptrdiff_t>(i + 4));
    }
    const CrcModel& iscsi =
        *std::find_if(kCrcModels.begin(), kCrcModels.end(),
                      [](const CrcModel& m) { return m.name == "CRC-32/ISCSI"; });
    const std::uint32_t crc = CrcOfModelBitwise(iscsi, covered);
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>(crc >> shift));
    }
    bytes += data;
    WriteFile("large.bin", bytes);
    for (const std::string options : {"--identify", "--identify --json"}) {
        SCOPED_TRACE(options);
        const CliRun named = Crc(options + " large.bin");
        const CliRun streamed = Crc(options + " -", bytes);
        EXPECT_EQ(named.status, 0) << named.err;
        EXPECT_EQ(named.out, streamed.out);
        EXPECT_EQ(named.err, streamed.err);
    }
    EXPECT_NE(
        Crc("--identify large.bin")
            .out.find("CRC-32/ISCSI  stored little-endian in the first 4 bytes  covers all "
                      "other bytes but the first 3, as 32-bit words with their bytes swapped"),
        std::string::npos);
}

TEST_F(CliTest, HelpAndVersion) {
    const CliRun help = Crc("--help");
    EXPECT_NE(help.out.find("Usage: quilmar-crc"), std::string::npos);
    EXPECT_EQ(help.status, 0);
    const CliRun version = Crc("--version");
    EXPECT_EQ(version.out, "quilmar-crc " QUILMAR_VERSION " (" + LiveCrcPaths() + ")\n");
    EXPECT_EQ(version.status, 0);
}

TEST_F(CliTest, DoubleDashMakesALeadingDashAFileName) {
    WriteFile("-x", "123456789");
    EXPECT_EQ(Crc("-- -x").out, "376E6E7  -x\n");
}

TEST_F(CliTest, NamesArePrintedAsTheirBytes) {
    WriteFile("caf\xE9", "123456789");
    EXPECT_EQ(Crc("\"$(printf 'caf\\351')\"").out, "376E6E7  caf\xE9\n");
}

// Scripts keep the output (quilmar-crc fw.bin > sums.txt && publish): output that could not be
// written must not pass for success.
TEST_F(CliTest, WriteErrorsAreReportedWithExitOne) {
    WriteFile("F", "123456789");
    WriteFile("sums", "376E6E7  F\n");
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    const std::string closedPipe = ">&" + std::to_string(pipeEnds[1]);
    struct Case {
        const char* args;
        std::string redirection;
        const char* reason;
    };
    const Case cases[] = {
        {"F", ">/dev/full", "No space left on device"},
        {"F", ">&-", "Bad file descriptor"},
        {"F", closedPipe, "Broken pipe"},
        {"--check sums", ">/dev/full", "No space left on device"},
        {"--help", ">/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        const CliRun run = CrcWithOutput(c.args, c.redirection);
        EXPECT_EQ(run.err, std::string("quilmar-crc: write error: ") + c.reason + "\n")
            << c.args << " " << c.redirection;
        EXPECT_EQ(run.status, 1) << c.args << " " << c.redirection;
    }
    ::close(pipeEnds[1]);
}

TEST_F(CliTest, CheckComparesEveryListedFile) {
    WriteFile("F", "123456789");
    WriteFile("E", "");
    struct Case {
        const char* name;
        const char* args;
        std::string list;
        std::string out;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {"AllMatch", "--check list", "376E6E7  F\nFFFFFFFF  E\n", "F: OK\nE: OK\n", "", 0},
        {"EitherCaseLeadingZerosAndOtherSeparators", "-c list",
         "0376e6e7  F\n376E6E7 *F\nffffffff E\n", "F: OK\nF: OK\nE: OK\n", "", 0},
        {"WindowsLineEndingsByteOrderMarkAndNoFinalBreak", "-c list",
         "\xEF\xBB\xBF"
         "376E6E7  F\r\nFFFFFFFF  E",
         "F: OK\nE: OK\n", "", 0},
        {"Mismatches", "-c list", "376E6E8  F\nFFFFFFFF  E\n0  E\n",
         "F: FAILED\nE: OK\nE: FAILED\n",
         "quilmar-crc: F: computed 376E6E7, expected 376E6E8, which matches no related checksum\n"
         "quilmar-crc: E: computed FFFFFFFF, expected 0, which is its CRC-32/BZIP2\n"
         "quilmar-crc: WARNING: 2 computed checksums did NOT match\n",
         1},
        {"OneMismatch", "-c list", "cbf43926  F\n", "F: FAILED\n",
         "quilmar-crc: F: computed 376E6E7, expected CBF43926, which is its CRC-32/ISO-HDLC\n"
         "quilmar-crc: WARNING: 1 computed checksum did NOT match\n",
         1},
        {"MissingFile", "-c list", "376E6E7  missing\n376E6E7  F\n",
         "missing: FAILED open or read\nF: OK\n",
         "quilmar-crc: missing: No such file or directory\n"
         "quilmar-crc: WARNING: 1 listed file could not be read\n",
         1},
        {"ImproperlyFormattedLines", "-c list", "376E6E7\n\n376E6E7  F\nnot a line\n", "F: OK\n",
         "quilmar-crc: list: 3 lines are improperly formatted\n", 1},
        {"OneImproperlyFormattedLine", "-c list", "376E6E7  F\n0x376E6E7  F\n", "F: OK\n",
         "quilmar-crc: list: 1 line is improperly formatted\n", 1},
        {"EmptyList", "-c list", "", "",
         "quilmar-crc: list: no properly formatted checksum lines found\n", 1},
        {"MissingList", "-c nothing", "", "", "quilmar-crc: nothing: No such file or directory\n",
         1},
        {"QuietShowsOnlyFailures", "--check --quiet list", "376E6E7  F\n0  E\n", "E: FAILED\n",
         "quilmar-crc: E: computed FFFFFFFF, expected 0, which is its CRC-32/BZIP2\n"
         "quilmar-crc: WARNING: 1 computed checksum did NOT match\n",
         1},
        {"QuietAndAllMatch", "--quiet -c list", "376E6E7  F\n", "", "", 0},
        {"ListOnStandardInput", "-c", "376E6E7  F\nbad\n", "F: OK\n",
         "quilmar-crc: standard input: 1 line is improperly formatted\n", 1},
        {"DashForStandardInput", "-c -", "FFFFFFFF  E\n", "E: OK\n", "", 0},
        {"SeveralLists", "-c list nothing list", "376E6E7  F\n", "F: OK\nF: OK\n",
         "quilmar-crc: nothing: No such file or directory\n", 1},
    };
    for (const Case& c : cases) {
        WriteFile("list", c.list);
        const CliRun run = Crc(c.args, c.list);
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
    }
}

TEST_F(CliTest, CheckAcceptsItsOwnOutputWhateverTheNames) {
    for (const char* name :
         {"F", " lead", "*star", "two  blanks", "caf\xE9", "back\\slash", "line\nfeed", "cr\r"}) {
        WriteFile(name, name);
    }
    const std::string names =
        "F ' lead' '*star' 'two  blanks' \"$(printf 'caf\\351')\" 'back\\slash' "
        "\"$(printf 'line\\nfeed')\" \"$(printf 'cr\\r')\"";
    for (const char* tag : {"", "--tag "}) {
        ASSERT_EQ(CrcWithOutput(tag + names, ">sums").status, 0) << tag;
        const CliRun run = Crc("-c sums");
        EXPECT_EQ(run.out,
                  "F: OK\n lead: OK\n*star: OK\ntwo  blanks: OK\ncaf\xE9: OK\nback\\slash: OK\n"
                  "\\line\\nfeed: OK\n\\cr\\r: OK\n")
            << tag;
        EXPECT_EQ(run.status, 0) << tag;
    }
}

TEST_F(CliTest, ListLinesAreWrittenEscapedAndTaggedOnRequest) {
    WriteFile("F", "123456789");
    WriteFile("a\\b", "123456789");
    struct Case {
        const char* args;
        const char* out;
    };
    const Case cases[] = {
        {"--tag F", "CRC-32/MPEG-2 (F) = 376E6E7\n"},
        {"--tag -", "CRC-32/MPEG-2 (-) = FFFFFFFF\n"},
        {"'a\\b'", "\\376E6E7  a\\\\b\n"},
        {"--tag 'a\\b'", "\\CRC-32/MPEG-2 (a\\\\b) = 376E6E7\n"},
    };
    for (const Case& c : cases) {
        const CliRun run = Crc(c.args);
        EXPECT_EQ(run.out, c.out) << c.args;
        EXPECT_EQ(run.status, 0) << c.args;
    }
}

// The options that shape --check, and lines of every kind; the input column is standard input.
TEST_F(CliTest, CheckOptionsAndLineForms) {
    WriteFile("F", "123456789");
    WriteFile("E", "");
    struct Case {
        const char* name;
        const char* args;
        std::string list;
        std::string input;
        std::string out;
        std::string err;
        int status;
    };
    const Case cases[] = {
        {"TaggedBesideUntagged", "-c list", "CRC-32/MPEG-2 (F) = 376e6e7\nFFFFFFFF  E\n", "",
         "F: OK\nE: OK\n", "", 0},
        {"AnotherTag", "-c list", "SHA256 (F) = 376E6E7\n376E6E7  F\n", "", "F: OK\n",
         "quilmar-crc: list: 1 line is improperly formatted\n", 1},
        {"NulInAName", "-c list", std::string("376E6E7  F\0junk\n", 16), "", "",
         "quilmar-crc: list: 1 line is improperly formatted\n"
         "quilmar-crc: list: no properly formatted checksum lines found\n",
         1},
        {"ListedDashIsStandardInput", "-c list", "376E6E7  -\n376E6E7  F\n", "123456789",
         "-: OK\nF: OK\n", "", 0},
        {"ListedDashWhileTheListIsStandardInput", "-c", "", "376E6E7  -\n",
         "-: FAILED open or read\n",
         "quilmar-crc: -: standard input holds the list itself\n"
         "quilmar-crc: WARNING: 1 listed file could not be read\n",
         1},
        {"StatusAllMatch", "-c --status list", "376E6E7  F\n", "", "", "", 0},
        {"StatusMismatch", "-c --status list", "0  F\n376E6E7  F\n", "", "", "", 1},
        {"StatusImproperLine", "-c --status list", "376E6E7  F\nbad\n", "", "", "", 1},
        {"StatusStillGivesWhyAFileCannotBeRead", "-c --status list", "376E6E7  missing\n", "", "",
         "quilmar-crc: missing: No such file or directory\n", 1},
        {"IgnoreMissing", "-c --ignore-missing list", "376E6E7  missing\n376E6E7  F\n", "",
         "F: OK\n", "", 0},
        {"IgnoreMissingStillFailsMismatches", "-c --ignore-missing list", "0  F\n1  missing\n", "",
         "F: FAILED\n",
         "quilmar-crc: F: computed 376E6E7, expected 0, which matches no related checksum\n"
         "quilmar-crc: WARNING: 1 computed checksum did NOT match\n",
         1},
        {"ListedDashExplainedFromItsOnePass", "-c list", "D9020D98  -\n", "123456789",
         "-: FAILED\n",
         "quilmar-crc: -: computed 376E6E7, expected D9020D98, which is its STM32 words pad FF\n"
         "quilmar-crc: WARNING: 1 computed checksum did NOT match\n",
         1},
        {"IgnoreMissingWithNothingVerified", "-c --ignore-missing list", "376E6E7  missing\n", "",
         "", "quilmar-crc: list: no file was verified\n", 1},
        {"IgnoreMissingKeepsOtherReadErrors", "-c --ignore-missing list", "0  .\n", "",
         ".: FAILED open or read\n",
         "quilmar-crc: .: Is a directory\nquilmar-crc: WARNING: 1 listed file could not be read\n",
         1},
    };
    for (const Case& c : cases) {
        WriteFile("list", c.list);
        const CliRun run = Crc(c.args, c.input);
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
    }
}

// A line of 1 MiB (the byte-order mark and CR LF aside) is read; one byte more is improperly
// formatted and skipped, and the line after it is read as usual.
TEST_F(CliTest, CheckSkipsLinesLongerThanAnyName) {
    WriteFile("F", "123456789");
    const std::size_t longest = std::size_t{1} << 20;
    const std::string longName(longest - 9, 'n');
    WriteFile("list",
              "\xEF\xBB\xBF"
              "376E6E7  " +
                  longName + "\r\n376E6E7  " + longName + "n\n376E6E7  F\n");
    const CliRun run = Crc("-c list");
    EXPECT_EQ(run.out, longName + ": FAILED open or read\nF: OK\n");
    EXPECT_NE(run.err.find(longName + ": File name too long\n"), std::string::npos);
    EXPECT_NE(run.err.find("quilmar-crc: list: 1 line is improperly formatted\n"),
              std::string::npos);
    EXPECT_EQ(run.status, 1);
}

TEST_F(CliTest, CheckFindsNamesFromTheCurrentDirectoryNotTheList) {
    WriteFile("F", "123456789");
    fs::create_directory(dir_ / "sub");
    WriteFile("sub/list", "376E6E7  F\n");
    EXPECT_EQ(Crc("-c sub/list").out, "F: OK\n");
}

}  // namespace
