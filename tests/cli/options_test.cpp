// The command that the arguments choose, and that every command refuses, with a reason, each
// option it does not take.
#include "cli/options/options.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "cli/options/option_table.h"

namespace {

struct Chosen {
    std::vector<std::string> args;
    Command command;
};

TEST(OptionsTest, TheFirstModeOptionChoosesTheCommand) {
    const Chosen cases[] = {
        {{"F"}, Command::kChecksum},
        {{"--tag", "--ihex", "F"}, Command::kChecksum},
        {{"--related", "--hex", "00"}, Command::kHex},
        {{"-c", "list"}, Command::kCheck},
        {{"--quiet", "--check"}, Command::kCheck},
        {{"--json", "--ts", "F"}, Command::kTs},
        {{"--hex", "00", "--section"}, Command::kSection},
        {{"--hex", "00", "--hex", "11", "--identify"}, Command::kIdentify},
        {{"F", "--trailer", "le"}, Command::kTrailer},
        {{"--ts", "--section", "--help"}, Command::kHelp},
        {{"--version", "--bogus"}, Command::kVersion},
    };
    for (const Chosen& c : cases) {
        const auto parsed = ParseOptions(c.args);
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << c.args.front();
        EXPECT_EQ(std::get<Options>(parsed).command, c.command) << c.args.front();
    }
}

TEST(OptionsTest, TheTrailersByteOrderIsItsValue) {
    for (const auto& [order, little] : {std::pair{"be", false}, std::pair{"le", true}}) {
        const auto parsed = ParseOptions({"--trailer", order, "F"});
        ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << order;
        EXPECT_EQ(std::get<Options>(parsed).trailerLittleEndian, little) << order;
    }
}

// A value that each option takes, by the word that its help gives the value.
std::string ValueFor(const OptionRow& row) {
    const std::pair<std::string_view, std::string> values[] = {
        {"DIGITS", "00"},     {"CHECKSUM", "0"}, {"BYTE", "FF"},           {"START:END", "0:4"},
        {"ADDR", "end"},      {"OUT", "out"},    {"big|little", "big"},    {"N", "188"},
        {"PID", "5"},         {"TEXT", "AAAA"},  {"VALUE", "1"},           {"be|le", "be"},
        {"ADDRESS", "0x100"}, {"SECONDS", "1"},  {"FILE", "metrics.prom"}, {"40|100", "100"},
        {"MS", "500"},
    };
    for (const auto& [word, value] : values) {
        if (word == row.value) {
            return value;
        }
    }
    ADD_FAILURE() << "no value for " << MainName(row) << " " << row.value;
    return {};
}

std::vector<std::string> Given(const OptionRow& row) {
    std::vector<std::string> args{std::string(MainName(row))};
    if (!row.value.empty()) {
        args.push_back(ValueFor(row));
    }
    return args;
}

// The arguments that choose each command.
struct CommandArgs {
    Command command;
    std::vector<std::string> args;
};

std::vector<CommandArgs> EveryCommand() {
    return {
        {Command::kChecksum, {}},
        {Command::kHex, {"--hex", "00"}},
        {Command::kCheck, {"--check"}},
        {Command::kTs, {"--ts"}},
        {Command::kSection, {"--section"}},
        {Command::kIdentify, {"--identify"}},
        {Command::kTrailer, {"--trailer", "be"}},
        {Command::kCompare, {"--compare"}},
    };
}

TEST(OptionsTest, EveryCommandRefusesWithAReasonEachOptionItDoesNotTake) {
    for (const CommandArgs& command : EveryCommand()) {
        for (const OptionSection& section : OptionSections()) {
            for (const OptionRow& row : section.rows) {
                // Without a mode option of its own, the command gives way to the one given.
                const bool chooses =
                    command.command == Command::kChecksum || command.command == Command::kHex;
                if ((row.selects && (chooses || *row.selects == Command::kHelp ||
                                     *row.selects == Command::kVersion)) ||
                    (command.command == Command::kChecksum && MainName(row) == "--hex") ||
                    Takes(row.takenBy, command.command)) {
                    continue;
                }
                std::vector<std::string> args = command.args;
                for (std::string& arg : Given(row)) {
                    args.push_back(std::move(arg));
                }
                const auto parsed = ParseOptions(args);
                const auto* problem = std::get_if<UsageProblem>(&parsed);
                ASSERT_NE(problem, nullptr)
                    << MainName(row) << " after " << static_cast<int>(command.command);
                EXPECT_FALSE(problem->message.empty()) << MainName(row);
            }
        }
    }
}

// Each option given twice to each command that takes it: refused by its name, unless it is a
// list there (--pid, --hex with --identify), whose items are all kept.
TEST(OptionsTest, AnOptionGivenTwiceIsRefusedUnlessItIsAList) {
    std::size_t lists = 0;
    for (const CommandArgs& command : EveryCommand()) {
        for (const OptionSection& section : OptionSections()) {
            for (const OptionRow& row : section.rows) {
                if (!Takes(row.takenBy, command.command)) {
                    continue;
                }
                std::vector<std::string> args =
                    row.selects ? std::vector<std::string>{} : command.args;
                for (int time = 0; time < 2; ++time) {
                    for (std::string& arg : Given(row)) {
                        args.push_back(std::move(arg));
                    }
                }
                const auto parsed = ParseOptions(args);
                const std::string name(MainName(row));
                if (Takes(row.listIn, command.command)) {
                    ++lists;
                    ASSERT_TRUE(std::holds_alternative<Options>(parsed)) << name;
                    const Options& options = std::get<Options>(parsed);
                    EXPECT_EQ(options.pids.size() + options.hex.size(), 2u) << name;
                    continue;
                }
                const auto* problem = std::get_if<UsageProblem>(&parsed);
                ASSERT_NE(problem, nullptr)
                    << name << " after " << static_cast<int>(command.command);
                EXPECT_EQ(problem->message, name + " given twice");
            }
        }
    }
    EXPECT_EQ(lists, 2u);
}

TEST(OptionsTest, AnOptionIsTheSameOptionByEitherName) {
    const auto parsed = ParseOptions({"-c", "list", "--check"});
    const auto* problem = std::get_if<UsageProblem>(&parsed);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->message, "--check given twice");
}

}  // namespace
