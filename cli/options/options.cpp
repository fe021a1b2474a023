#include "cli/options/options.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "cli/options/option_table.h"
#include "cli/options/stream_url.h"

namespace {

const OptionRow* FindOption(std::string_view name) {
    for (const OptionSection& section : OptionSections()) {
        for (const OptionRow& row : section.rows) {
            if (name == row.longName || (!row.shortName.empty() && name == row.shortName)) {
                return &row;
            }
        }
    }
    return nullptr;
}

// Names in a list such as "--tag --check".
bool Names(std::string_view list, std::string_view name) {
    while (!list.empty()) {
        const std::size_t blank = list.find(' ');
        if (list.substr(0, blank) == name) {
            return true;
        }
        list = blank == std::string_view::npos ? std::string_view() : list.substr(blank + 1);
    }
    return false;
}

constexpr std::string_view kFirmwareOptions =
    "--stm32 --pad --ihex --srec --elf --regions --range --fill --insert --endian -o";
constexpr std::string_view kFirmwareList = " (--stm32, --ihex, --srec, --range, --fill, --insert)";
constexpr std::string_view kChecksumLineOptions = "--tag --related --expect";

// The reasons that two tables below give alike.
constexpr std::string_view kIdentifyTakesSamples =
    "--identify takes samples (FILE or --hex) and --crc, none of --check, --related, --expect, "
    "--tag or the firmware image options";
constexpr std::string_view kTrailerTakesFiles =
    "--trailer takes files, none of --check, --related, --expect, --tag or the firmware image "
    "options";
constexpr std::string_view kTsTakesNoIdentify =
    "--ts takes none of --identify, --crc and --trailer";
constexpr std::string_view kSectionTakesNoIdentify =
    "--section takes none of --identify, --crc and --trailer";
constexpr std::string_view kTsTakesNoLines =
    "--ts takes none of --check, --tag, --related and --expect";
constexpr std::string_view kSectionTakesNoLines =
    "--section takes none of --check, --tag, --related and --expect";

constexpr std::string_view kCompareAlone =
    "--compare compares two images; it does not go with --check, --ts, --section, --identify or "
    "--trailer";

// Two mode options given together, in either order: one run does one command.
struct ModeConflict {
    Command first;
    Command second;
    std::string_view why;
};

constexpr ModeConflict kModeConflicts[] = {
    {Command::kCheck, Command::kTs, kTsTakesNoLines},
    {Command::kCheck, Command::kSection, kSectionTakesNoLines},
    {Command::kCheck, Command::kIdentify, kIdentifyTakesSamples},
    {Command::kCheck, Command::kTrailer, kTrailerTakesFiles},
    {Command::kTs, Command::kSection,
     "--ts reads whole streams and --section one section: give one of them"},
    {Command::kTs, Command::kIdentify, kTsTakesNoIdentify},
    {Command::kTs, Command::kTrailer, kTsTakesNoIdentify},
    {Command::kSection, Command::kIdentify, kSectionTakesNoIdentify},
    {Command::kSection, Command::kTrailer, kSectionTakesNoIdentify},
    {Command::kIdentify, Command::kTrailer, "--identify and --trailer do not go together"},
    {Command::kCheck, Command::kCompare, kCompareAlone},
    {Command::kTs, Command::kCompare, kCompareAlone},
    {Command::kSection, Command::kCompare, kCompareAlone},
    {Command::kIdentify, Command::kCompare, kCompareAlone},
    {Command::kTrailer, Command::kCompare, kCompareAlone},
};

// Why a command refuses options that it does not take, where the options' own reason
// (OptionRow::elsewhere) would not say it.
struct Refusal {
    Command command;
    std::array<std::string_view, 2> options;  // lists of names such as "--tag --related"
    std::string_view why;
    std::string_view whyTail = {};
};

constexpr Refusal kRefusals[] = {
    {Command::kCheck,
     {"--tag"},
     "--tag writes checksum lines; --check reads both kinds without it"},
    {Command::kCheck,
     {"--related"},
     "--related does not go with --check, which takes the expected checksums from lists"},
    {Command::kCheck,
     {"--expect"},
     "--expect does not go with --check, which takes the expected checksums from lists"},
    {Command::kCheck,
     {"--hex"},
     "--hex and --check do not go together: --check reads lists of files"},
    {Command::kCheck,
     {kFirmwareOptions},
     "--check takes none of the firmware image options",
     kFirmwareList},
    {Command::kHex,
     {"--tag"},
     "--tag writes checksum lines for files; --hex prints the bare checksum"},
    {Command::kHex,
     {kFirmwareOptions},
     "--hex takes none of the firmware image options",
     kFirmwareList},
    {Command::kTs, {"--crc"}, kTsTakesNoIdentify},
    {Command::kTs, {"--hex"}, "--ts reads streams from files; --hex goes with --section"},
    {Command::kTs, {kChecksumLineOptions}, kTsTakesNoLines},
    {Command::kTs,
     {kFirmwareOptions},
     "--ts takes none of the firmware image options",
     kFirmwareList},
    {Command::kSection, {"--crc"}, kSectionTakesNoIdentify},
    {Command::kSection,
     {"--packet-size --pid --strict"},
     "--packet-size, --pid and --strict go with --ts, not with --section"},
    {Command::kSection, {kChecksumLineOptions}, kSectionTakesNoLines},
    {Command::kSection,
     {kFirmwareOptions},
     "--section takes none of the firmware image options",
     kFirmwareList},
    {Command::kIdentify, {kChecksumLineOptions, kFirmwareOptions}, kIdentifyTakesSamples},
    {Command::kTrailer, {kChecksumLineOptions, kFirmwareOptions}, kTrailerTakesFiles},
    {Command::kTrailer, {"--hex"}, "--trailer checks files; --hex does not go with it"},
};

// Why the command refuses the option, or "" when it takes it.
std::string Refused(Command command, const OptionRow& row) {
    if (Takes(row.takenBy, command)) {
        return {};
    }
    for (const ModeConflict& conflict : kModeConflicts) {
        if ((row.selects == conflict.first && command == conflict.second) ||
            (row.selects == conflict.second && command == conflict.first)) {
            return std::string(conflict.why);
        }
    }
    for (const Refusal& refusal : kRefusals) {
        const auto named = [&row](std::string_view list) { return Names(list, MainName(row)); };
        if (refusal.command == command && std::ranges::any_of(refusal.options, named)) {
            return std::string(refusal.why) + std::string(refusal.whyTail);
        }
    }
    return std::string(row.elsewhere);
}

using OptionTest = bool (*)(const Options&);

template <auto kMember>
bool Given(const Options& options) {
    return static_cast<bool>(options.*kMember);
}

template <auto kMember>
bool Missing(const Options& options) {
    return !Given<kMember>(options);
}

template <Command kCommand>
bool Is(const Options& options) {
    return options.command == kCommand;
}

bool NoImage(const Options& options) {
    return !options.UsesImage();
}

bool RecordsGiven(const Options& options) {
    return options.Records().has_value();
}

bool ImageToStandardOutput(const Options& options) {
    return options.output == "-";
}

bool InsertsAtSymbol(const Options& options) {
    return options.insert && !options.insert->symbol.empty();
}

bool AnyFile(const Options& options) {
    return !options.files.empty();
}

bool NotTwoFiles(const Options& options) {
    return options.files.size() != 2;
}

bool SeveralFiles(const Options& options) {
    return options.files.size() > 1;
}

bool AnyHex(const Options& options) {
    return !options.hex.empty();
}

bool SeveralSamples(const Options& options) {
    return options.files.size() + options.hex.size() > 1;
}

// Only --ts reads a URL as a live stream; for the other commands it is a file name.
bool AnyStreamUrl(const Options& options) {
    return options.command == Command::kTs && std::ranges::any_of(options.files, IsStreamUrl);
}

bool LiveOptionGiven(const Options& options) {
    return options.interval || options.downAfter || options.duration || options.metrics;
}

bool NoStreamUrl(const Options& options) {
    return !AnyStreamUrl(options);
}

bool SectionAndFile(const Options& options) {
    return (AnyHex(options) || options.base64) && AnyFile(options);
}

// Two options that a command takes but not together, and why; the first row that holds is the
// one reported.
struct Exclusion {
    OptionTest first;
    OptionTest second;
    std::string_view why;
};

constexpr Exclusion kExclusions[] = {
    {Given<&Options::crcApart>, SeveralSamples,
     "--crc gives the CRC of one sample; several samples each hold their own"},
    {Given<&Options::tag>, Given<&Options::related>,
     "--related does not go with --tag, which writes checksum lines"},
    {Given<&Options::tag>, Given<&Options::expected>,
     "--expect does not go with --tag, which writes checksum lines"},
    {Given<&Options::related>, Given<&Options::expected>,
     "--related and --expect do not go together: --expect already names the related checksum "
     "that its value is"},
    {Is<Command::kHex>, AnyFile, "--hex takes exactly one argument and no FILE beside it"},
    {Given<&Options::stm32>, Given<&Options::tag>,
     "--tag names CRC-32/MPEG-2, which --stm32 does not give"},
    {Given<&Options::stm32>, Given<&Options::related>,
     "--related lists the STM32 word values already; it does not go with --stm32"},
    {Given<&Options::insert>, Given<&Options::related>,
     "--related does not go with --insert, which writes the checksum into a new file"},
    {Given<&Options::insert>, Given<&Options::expected>,
     "--expect does not go with --insert, which writes the checksum into a new file"},
    {Given<&Options::ihex>, Given<&Options::srec>, "--ihex and --srec exclude each other"},
    {Given<&Options::elf>, RecordsGiven, "--elf excludes --ihex and --srec"},
    {Is<Command::kCompare>, NotTwoFiles, "--compare takes exactly two images"},
    {InsertsAtSymbol, Missing<&Options::elf>, "--insert SYMBOL goes with --elf"},
    {Given<&Options::regions>, ImageToStandardOutput,
     "--regions does not go with -o -, which writes the image to standard output"},
    {Given<&Options::pad>, Missing<&Options::stm32>, "--pad goes with --stm32"},
    {Given<&Options::fill>, NoImage, "--fill goes with --ihex, --srec, --range or --insert"},
    {Given<&Options::insert>, Missing<&Options::output>, "--insert ADDR and -o OUT go together"},
    {Given<&Options::output>, Missing<&Options::insert>, "--insert ADDR and -o OUT go together"},
    {Given<&Options::littleEndian>, Missing<&Options::insert>, "--endian goes with --insert"},
    {Given<&Options::insert>, SeveralFiles, "--insert takes exactly one input file"},
    {AnyHex, Given<&Options::base64>, "--section takes one section: --hex, --base64 or one FILE"},
    {Is<Command::kSection>, SectionAndFile,
     "--section takes one section: --hex, --base64 or one FILE"},
    {Is<Command::kSection>, SeveralFiles,
     "--section takes one section: --hex, --base64 or one FILE"},
    {AnyStreamUrl, SeveralFiles, "--ts watches one live stream, with no other stream beside it"},
    {LiveOptionGiven, NoStreamUrl,
     "--interval, --down-after, --duration and --metrics go with a live stream (udp://, rtp:// "
     "or srt://)"},
};

// The first of the options given, in their order, that the command does not take, then the
// first that is given again without being a list, and then the first exclusion that holds: why
// the arguments do not go together, or "" when they do. A second value is refused rather than
// taken in place of the first, so that a script that gives one by mistake is told, not answered
// about other bytes or another packet size than it meant.
std::string CombinationProblem(const Options& options, const std::vector<const OptionRow*>& given) {
    for (const OptionRow* row : given) {
        if (std::string why = Refused(options.command, *row); !why.empty()) {
            return why;
        }
    }
    for (auto row = given.begin(); row != given.end(); ++row) {
        if (!Takes((*row)->listIn, options.command) && std::find(given.begin(), row, *row) != row) {
            return std::string(MainName(**row)) + " given twice";
        }
    }
    for (const Exclusion& exclusion : kExclusions) {
        if (exclusion.first(options) && exclusion.second(options)) {
            return std::string(exclusion.why);
        }
    }
    return {};
}

}  // namespace

std::variant<Options, UsageProblem> ParseOptions(const std::vector<std::string>& args) {
    Options options;
    std::optional<Command> chosen;  // by the first mode option: the later ones are refused
    std::vector<const OptionRow*> given;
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
        if (row->value.empty()) {
            if (equals != std::string::npos) {
                return UsageProblem{name + " takes no argument"};
            }
            if (row->flag != nullptr) {
                options.*row->flag = true;
            }
        } else {
            if (equals == std::string::npos && i + 1 == args.size()) {
                return UsageProblem{name + " needs an argument"};
            }
            const std::string value =
                equals != std::string::npos ? arg.substr(equals + 1) : args[++i];
            if (std::string problem = row->takeValue(options, name, value); !problem.empty()) {
                return UsageProblem{problem};
            }
        }
        if (row->selects == Command::kHelp || row->selects == Command::kVersion) {
            options.command = *row->selects;
            return options;
        }
        if (!chosen) {
            chosen = row->selects;
        }
        given.push_back(row);
    }
    options.command = chosen.value_or(options.hex.empty() ? Command::kChecksum : Command::kHex);
    if (const std::string problem = CombinationProblem(options, given); !problem.empty()) {
        return UsageProblem{problem};
    }
    if (options.files.empty() && options.hex.empty() && !options.base64) {
        options.files.push_back("-");
    }
    return options;
}
