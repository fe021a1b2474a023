#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "cli/options/command.h"
#include "cli/options/options.h"

// The commands that take an option, one bit per Command.
using CommandSet = std::uint16_t;

constexpr CommandSet CommandsOf(std::initializer_list<Command> commands) {
    CommandSet set = 0;
    for (const Command command : commands) {
        set |= static_cast<CommandSet>(1U << static_cast<unsigned>(command));
    }
    return set;
}

constexpr bool Takes(CommandSet set, Command command) {
    return (set >> static_cast<unsigned>(command) & 1U) != 0;
}

// Everything about one option: how it is written and parsed, which commands take it, and what
// --help, the man page and the bash completion say of it.
struct OptionRow {
    std::string_view longName = {};   // empty for an option that has only a short name
    std::string_view shortName = {};  // empty when there is none
    std::string_view value = {};      // its value as the help writes it ("DIGITS", "be|le"); empty
                                      // for an option without one
    std::optional<Command> selects = {};  // the command that a mode option chooses
    CommandSet takenBy = 0;
    CommandSet listIn = 0;  // the commands for which it is a list, given once per item; every
                            // other option is given at most once
    bool Options::*flag = nullptr;  // the field that an option without a value sets, if any
    // Stores the value; returns the problem, or "" when it parses.
    std::string (*takeValue)(Options& options, std::string_view name,
                             const std::string& value) = nullptr;
    std::string_view elsewhere = {};  // why a command that does not take it refuses it, where
                                      // the command gives no reason of its own
    std::string_view help = {};       // its lines in --help after the column of names, each ended
    std::string_view manual = {};     // its paragraph in the man page after the heading, in roff
    std::string_view words = {};      // what the completion offers for its value
    bool wordIsFile = false;          // the completion offers files for its value
};

// The options under one heading of --help and of the man page.
struct OptionSection {
    std::string_view helpTitle = {};  // empty: no heading
    std::string_view manTitle = {};   // empty: right under OPTIONS
    std::span<const OptionRow> rows = {};
    std::string_view helpNote = {};  // lines after the options in --help
    std::string_view manNote = {};   // roff after the options in the man page
};

// Every option, in the order of --help.
std::span<const OptionSection> OptionSections();

// The name that messages and the completion use: the long one when there is one.
inline std::string_view MainName(const OptionRow& row) {
    return row.longName.empty() ? row.shortName : row.longName;
}
