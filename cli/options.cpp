#include "cli/options.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

struct OptionRow {
    std::string_view longName;
    std::string_view shortName;  // empty when there is none
    bool takesValue;
    void (*apply)(Options& options, const std::string& value);
};

constexpr OptionRow kOptionTable[] = {
    {"--check", "-c", false, [](Options& o, const std::string&) { o.check = true; }},
    {"--quiet", "", false, [](Options& o, const std::string&) { o.quiet = true; }},
    {"--status", "", false, [](Options& o, const std::string&) { o.status = true; }},
    {"--ignore-missing", "", false, [](Options& o, const std::string&) { o.ignoreMissing = true; }},
    {"--tag", "", false, [](Options& o, const std::string&) { o.tag = true; }},
    {"--hex", "", true, [](Options& o, const std::string& digits) { o.hexDigits = digits; }},
    {"--help", "", false, [](Options& o, const std::string&) { o.help = true; }},
    {"--version", "", false, [](Options& o, const std::string&) { o.version = true; }},
    {"--stm32", "", false,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "--stm32", v); }},
    {"--pad", "", true,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "--pad", v); }},
    {"--ihex", "", false,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "--ihex", v); }},
    {"--srec", "", false,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "--srec", v); }},
    {"--range", "", true,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "--range", v); }},
    {"--fill", "", true,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "--fill", v); }},
    {"--insert", "", true,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "--insert", v); }},
    {"", "-o", true,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "-o", v); }},
    {"--endian", "", true,
     [](Options& o, const std::string& v) { ApplyFirmwareOption(o.firmware, "--endian", v); }},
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
    if (o.hexDigits && o.check) {
        return "--hex and --check do not go together: --check reads lists of files";
    }
    if (o.hexDigits && !o.files.empty()) {
        return "--hex takes exactly one argument and no FILE beside it";
    }
    if (o.firmware.Any() && (o.check || o.hexDigits)) {
        return std::string(o.check ? "--check" : "--hex") +
               " takes none of the firmware image options (--stm32, --ihex, --srec, --range, "
               "--fill, --insert)";
    }
    if (o.firmware.stm32 && o.tag) {
        return "--tag names CRC-32/MPEG-2, which --stm32 does not give";
    }
    if (const std::string problem =
            FirmwareOptionsProblem(o.firmware, std::max<std::size_t>(o.files.size(), 1));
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
        std::string value;
        if (row->takesValue && equals != std::string::npos) {
            value = arg.substr(equals + 1);
        } else if (row->takesValue) {
            if (i + 1 == args.size()) {
                return UsageProblem{name + " needs an argument"};
            }
            value = args[++i];
        } else if (equals != std::string::npos) {
            return UsageProblem{name + " takes no argument"};
        }
        row->apply(options, value);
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
