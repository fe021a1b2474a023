// Runs the built quilmar-crc as a user would and checks what it prints and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
        WriteFile("stdin.bin", input);
        const std::string command = std::string(QUILMAR_CRC_EMULATOR " '") + QUILMAR_CRC_PATH +
                                    "' " + args + " <stdin.bin >stdout.txt 2>stderr.txt";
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

TEST_F(CliTest, HexDigitsGiveTheirChecksum) {
    const CliRun run = Crc("--hex 313233343536373839");
    EXPECT_EQ(run.out, "376E6E7\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(Crc("--hex ABC").out, Crc("--hex 0ABC").out);
}

TEST_F(CliTest, BadHexNamesTheFirstBadCharacterAndItsPosition) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"--hex 31a2", "invalid hex digit 'a' at position 3"},
        {"--hex 'FF '", "invalid hex digit ' ' at position 3"},
        {"--hex \"$(printf '1\\n2')\"", "invalid hex digit \\x0A at position 2"},
        {"--hex ''", "--hex needs at least one digit"},
    };
    for (const Case& c : cases) {
        const CliRun run = Crc(c.args);
        EXPECT_EQ(run.out, "") << c.args;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.status, 2) << c.args;
    }
}

TEST_F(CliTest, UsageErrorsExitWithTwo) {
    for (const char* args : {"--bogus", "--hex", "--hex 12 34", "F --hex 12"}) {
        const CliRun run = Crc(args);
        EXPECT_EQ(run.out, "") << args;
        EXPECT_NE(run.err.find("quilmar-crc: "), std::string::npos) << args;
        EXPECT_EQ(run.status, 2) << args;
    }
}

TEST_F(CliTest, HelpAndVersion) {
    const CliRun help = Crc("--help");
    EXPECT_NE(help.out.find("Usage: quilmar-crc"), std::string::npos);
    EXPECT_EQ(help.status, 0);
    const CliRun version = Crc("--version");
    EXPECT_EQ(version.out.rfind("quilmar-crc ", 0), 0u);
    EXPECT_EQ(version.status, 0);
}

TEST_F(CliTest, DoubleDashMakesALeadingDashAFileName) {
    WriteFile("-x", "123456789");
    EXPECT_EQ(Crc("-- -x").out, "376E6E7  -x\n");
}

}  // namespace
