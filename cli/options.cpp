#include "cli/options.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "core/expected_checksum.h"

namespace {

// An option either sets a flag or takes a value, which it may refuse with a usage error.
struct OptionRow {
    std::string_view longName;
    std::string_view shortName;  // empty when there is none
    bool Options::*flag;         // nullptr for an option that takes a value
    std::string (*takeValue)(Options& options, const std::string& value);  // the problem or ""
};

std::string TakeHexDigits(Options& options, const std::string& digits) {
    options.hexDigits = digits;
    return {};
}

std::string TakeExpected(Options& options, const std::string& text) {
    options.expected = ParseExpectedChecksum(text);
    if (!options.expected) {
        return "--expect takes 1 to 8 hex digits, optionally led by 0x and with blanks between "
               "byte pairs (\"03 76 E6 E7\"), not '" +
               text + "'";
    }
    return {};
}

template <const char* kName>
std::string TakeFirmware(Options& options, const std::string& value) {
    return TakeFirmwareValue(options, kName, value);
}

constexpr char kPad[] = "--pad";
constexpr char kRange[] = "--range";
constexpr char kFill[] = "--fill";
constexpr char kInsert[] = "--insert";
constexpr char kOutput[] = "-o";
constexpr char kEndian[] = "--endian";

constexpr OptionRow kOptionTable[] = {
    {"--check", "-c", &Options::check, nullptr},
    {"--quiet", "", &Options::quiet, nullptr},
    {"--status", "", &Options::status, nullptr},
    {"--ignore-missing", "", &Options::ignoreMissing, nullptr},
    {"--tag", "", &Options::tag, nullptr},
    {"--related", "", &Options::related, nullptr},
    {"--expect", "", nullptr, TakeExpected},
    {"--hex", "", nullptr, TakeHexDigits},
    {"--help", "", &Options::help, nullptr},
    {"--version", "", &Options::version, nullptr},
    {"--stm32", "", &Options::stm32, nullptr},
    {"--pad", "", nullptr, TakeFirmware<kPad>},
    {"--ihex", "", &Options::ihex, nullptr},
    {"--srec", "", &Options::srec, nullptr},
    {"--range", "", nullptr, TakeFirmware<kRange>},
    {"--fill", "", nullptr, TakeFirmware<kFill>},
    {"--insert", "", nullptr, TakeFirmware<kInsert>},
    {"", "-o", nullptr, TakeFirmware<kOutput>},
    {"--endian", "", nullptr, TakeFirmware<kEndian>},
};

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptionTable) {
        if (name == row.longName || (!row.shortName.empty() && name == row.shortName)) {
            return &row;
        }
    }
    return nullptr;
}

// The options that need another one, and those that rule each other out; empty when the
// combination makes sense.
std::string CombinationProblem(const Options& o) {
    for (const auto& [given, name] : {std::pair{o.quiet, "--quiet"},
                                      {o.status, "--status"},
                                      {o.ignoreMissing, "--ignore-missing"}}) {
        if (given && !o.check) {
            return std::string(name) + " is only meaningful with --check";
        }
    }
    if (o.tag && o.check) {
        return "--tag writes checksum lines; --check reads both kinds without it";
    }
    if (o.tag && o.hexDigits) {
        return "--tag writes checksum lines for files; --hex prints the bare checksum";
    }
    if (o.check && (o.related || o.expected)) {
        return std::string(o.related ? "--related" : "--expect") +
               " does not go with --check, which takes the expected checksums from lists";
    }
    if (o.tag && (o.related || o.expected)) {
        return std::string(o.related ? "--related" : "--expect") +
               " does not go with --tag, which writes checksum lines";
    }
    if (o.related && o.expected) {
        return "--related and --expect do not go together: --expect already names the related "
               "checksum that its value is";
    }
    if (o.hexDigits && o.check) {
        return "--hex and --check do not go together: --check reads lists of files";
    }
    if (o.hexDigits && !o.files.empty()) {
        return "--hex takes exactly one argument and no FILE beside it";
    }
    if (o.FirmwareOptions::Any() && (o.check || o.hexDigits)) {
        return std::string(o.check ? "--check" : "--hex") +
               " takes none of the firmware image options (--stm32, --ihex, --srec, --range, "
               "--fill, --insert)";
    }
    if (o.stm32 && o.tag) {
        return "--tag names CRC-32/MPEG-2, which --stm32 does not give";
    }
    if (o.stm32 && o.related) {
        return "--related lists the STM32 word values already; it does not go with --stm32";
    }
    if (o.insert && (o.related || o.expected)) {
        return std::string(o.related ? "--related" : "--expect") +
               " does not go with --insert, which writes the checksum into a new file";
    }
    if (const std::string problem =
            FirmwareOptionsProblem(o, std::max<std::size_t>(o.files.size(), 1));
        !problem.empty()) {
        return problem;
    }
    return {};
}

}  // namespace

std::variant<Options, UsageProblem> ParseOptions(const std::vector<std::string>& args) {
    Options options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            options.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t equals = arg.starts_with("--") ? arg.find('=') : std::string::npos;
        const std::string name = arg.substr(0, equals);
        const OptionRow* row = FindOption(name);
        if (row == nullptr) {
            return UsageProblem{"unknown option '" + name + "'"};
        }
        if (row->flag != nullptr) {
            if (equals != std::string::npos) {
                return UsageProblem{name + " takes no argument"};
            }
            options.*row->flag = true;
        } else {
            if (equals == std::string::npos && i + 1 == args.size()) {
                return UsageProblem{name + " needs an argument"};
            }
            const std::string value =
                equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
            if (std::string problem = row->takeValue(options, value); !problem.empty()) {
                return UsageProblem{problem};
            }
        }
        if (options.help || options.version) {
            return options;
        }
    }
    if (const std::string problem = CombinationProblem(options); !problem.empty()) {
        return UsageProblem{problem};
    }
    if (options.files.empty() && !options.hexDigits) {
        options.files.push_back("-");
    }
    return options;
}
