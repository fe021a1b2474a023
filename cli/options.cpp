#include "cli/options.h"

#include <string_view>

#include "cli/option_values.h"
#include "core/expected_checksum.h"

namespace {

// An option either sets a flag or takes a value, which its parser may refuse with a usage error.
struct OptionRow {
    std::string_view longName;
    std::string_view shortName;  // empty when there is none
    bool Options::*flag;         // nullptr for an option that takes a value
    // Stores the value; returns the problem, or "" when it parses.
    std::string (*takeValue)(Options& options, std::string_view name, const std::string& value);
};

std::string Invalid(std::string_view name, const std::string& value, std::string_view what) {
    return "invalid " + std::string(name) + " '" + value + "' (" + std::string(what) + ")";
}

std::string TakeHexDigits(Options& options, std::string_view, const std::string& digits) {
    options.hexDigits = digits;
    options.hexSamples.push_back(digits);
    return {};
}

std::string TakeCrcApart(Options& options, std::string_view name, const std::string& value) {
    options.crcApart = ParseCrcValue(value);
    return options.crcApart
               ? ""
               : Invalid(name, value, "hex as --expect reads it, or decimal with 9 or 10 digits");
}

std::string TakeTrailer(Options& options, std::string_view name, const std::string& value) {
    if (value != "be" && value != "le") {
        return Invalid(name, value, "be or le");
    }
    options.trailerLittleEndian = value == "le";
    return {};
}

std::string TakeExpected(Options& options, std::string_view, const std::string& text) {
    options.expected = ParseExpectedChecksum(text);
    if (!options.expected) {
        return "--expect takes 1 to 8 hex digits, optionally led by 0x and with blanks between "
               "byte pairs (\"03 76 E6 E7\"), not '" +
               text + "'";
    }
    return {};
}

template <std::optional<std::uint8_t> FirmwareOptions::*kField>
std::string TakeByte(Options& options, std::string_view name, const std::string& value) {
    options.*kField = ParseByte(value);
    return options.*kField ? "" : Invalid(name, value, "a byte in hex, 00 to FF");
}

std::string TakeRange(Options& options, std::string_view name, const std::string& value) {
    options.range = ParseRange(value);
    return options.range ? ""
                         : Invalid(name, value,
                                   "START:END, END exclusive and above START, each hex with 0x or "
                                   "decimal, at most 4 GiB");
}

std::string TakeInsert(Options& options, std::string_view name, const std::string& value) {
    options.insert = ParseInsert(value);
    return options.insert
               ? ""
               : Invalid(name, value,
                         "an address, hex with 0x or decimal, at most 4 GiB - 4, or end");
}

std::string TakeOutput(Options& options, std::string_view name, const std::string& value) {
    if (value.empty()) {
        return Invalid(name, value, "the file to write, or - for standard output");
    }
    options.output = value;
    return {};
}

std::string TakeEndian(Options& options, std::string_view name, const std::string& value) {
    if (value != "big" && value != "little") {
        return Invalid(name, value, "big or little");
    }
    options.littleEndian = value == "little";
    return {};
}

std::string TakeBase64(Options& options, std::string_view, const std::string& text) {
    options.base64 = text;
    return {};
}

std::string TakePacketSize(Options& options, std::string_view name, const std::string& value) {
    const std::optional<std::uint64_t> size = ParseNumber(value, 204);
    if (!size || (*size != 188 && *size != 192 && *size != 204)) {
        return Invalid(name, value, "188, 192 or 204");
    }
    options.packetSize = static_cast<std::size_t>(*size);
    return {};
}

std::string TakePid(Options& options, std::string_view name, const std::string& value) {
    const std::optional<std::uint64_t> pid = ParseNumber(value, 0x1FFF);
    if (!pid) {
        return Invalid(name, value, "a PID, hex with 0x or decimal, at most 0x1FFF");
    }
    options.pids.push_back(static_cast<std::uint16_t>(*pid));
    return {};
}

constexpr OptionRow kOptionTable[] = {
    {"--check", "-c", &Options::check, nullptr},
    {"--quiet", "", &Options::quiet, nullptr},
    {"--status", "", &Options::status, nullptr},
    {"--ignore-missing", "", &Options::ignoreMissing, nullptr},
    {"--tag", "", &Options::tag, nullptr},
    {"--related", "", &Options::related, nullptr},
    {"--identify", "", &Options::identify, nullptr},
    {"--crc", "", nullptr, TakeCrcApart},
    {"--trailer", "", nullptr, TakeTrailer},
    {"--expect", "", nullptr, TakeExpected},
    {"--hex", "", nullptr, TakeHexDigits},
    {"--help", "", &Options::help, nullptr},
    {"--version", "", &Options::version, nullptr},
    {"--stm32", "", &Options::stm32, nullptr},
    {"--pad", "", nullptr, TakeByte<&FirmwareOptions::pad>},
    {"--ihex", "", &Options::ihex, nullptr},
    {"--srec", "", &Options::srec, nullptr},
    {"--range", "", nullptr, TakeRange},
    {"--fill", "", nullptr, TakeByte<&FirmwareOptions::fill>},
    {"--insert", "", nullptr, TakeInsert},
    {"", "-o", nullptr, TakeOutput},
    {"--endian", "", nullptr, TakeEndian},
    {"--ts", "", &Options::ts, nullptr},
    {"--section", "", &Options::section, nullptr},
    {"--base64", "", nullptr, TakeBase64},
    {"--packet-size", "", nullptr, TakePacketSize},
    {"--pid", "", nullptr, TakePid},
    {"--strict", "", &Options::strict, nullptr},
    {"--json", "", &Options::json, nullptr},
};

const OptionRow* FindOption(std::string_view name) {
    for (const OptionRow& row : kOptionTable) {
        if (name == row.longName || (!row.shortName.empty() && name == row.shortName)) {
            return &row;
        }
    }
    return nullptr;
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

bool AnyFirmwareOption(const Options& options) {
    return options.FirmwareOptions::Any();
}

bool NoImage(const Options& options) {
    return !options.UsesImage();
}

bool AnyFile(const Options& options) {
    return !options.files.empty();
}

bool SeveralFiles(const Options& options) {
    return options.files.size() > 1;
}

bool AnyTsOnlyOption(const Options& options) {
    return options.AnyTsOnly();
}

bool ChecksumLineOption(const Options& options) {
    return options.tag || options.related || options.expected || options.check;
}

bool SectionAndFile(const Options& options) {
    return (options.hexDigits || options.base64) && AnyFile(options);
}

bool PlainHex(const Options& options) {
    return options.hexDigits && !options.identify;
}

bool SeveralHex(const Options& options) {
    return options.hexSamples.size() > 1;
}

bool SeveralSamples(const Options& options) {
    return options.files.size() + options.hexSamples.size() > 1;
}

// --check, --related, --expect, --tag and the firmware image options.
bool AnyChecksumOption(const Options& options) {
    return options.check || options.related || options.expected || options.tag ||
           AnyFirmwareOption(options);
}

bool IdentifyOrTrailer(const Options& options) {
    return options.identify || options.crcApart || options.trailerLittleEndian;
}

// Two things given together that make no sense, and why; the first row that holds is the one
// reported.
struct Exclusion {
    OptionTest first;
    OptionTest second;
    std::string_view why;
};

constexpr Exclusion kExclusions[] = {
    {Given<&Options::identify>, AnyChecksumOption,
     "--identify takes samples (FILE or --hex) and --crc, none of --check, --related, --expect, "
     "--tag or the firmware image options"},
    {Given<&Options::identify>, Given<&Options::trailerLittleEndian>,
     "--identify and --trailer do not go together"},
    {Given<&Options::crcApart>, Missing<&Options::identify>, "--crc goes with --identify"},
    {Given<&Options::crcApart>, SeveralSamples,
     "--crc gives the CRC of one sample; several samples each hold their own"},
    {Given<&Options::trailerLittleEndian>, AnyChecksumOption,
     "--trailer takes files, none of --check, --related, --expect, --tag or the firmware image "
     "options"},
    {Given<&Options::trailerLittleEndian>, Given<&Options::hexDigits>,
     "--trailer checks files; --hex does not go with it"},
    {SeveralHex, Missing<&Options::identify>, "--hex is given once, except with --identify"},
    {Given<&Options::quiet>, Missing<&Options::check>, "--quiet is only meaningful with --check"},
    {Given<&Options::status>, Missing<&Options::check>, "--status is only meaningful with --check"},
    {Given<&Options::ignoreMissing>, Missing<&Options::check>,
     "--ignore-missing is only meaningful with --check"},
    {Given<&Options::tag>, Given<&Options::check>,
     "--tag writes checksum lines; --check reads both kinds without it"},
    {Given<&Options::tag>, Given<&Options::hexDigits>,
     "--tag writes checksum lines for files; --hex prints the bare checksum"},
    {Given<&Options::check>, Given<&Options::related>,
     "--related does not go with --check, which takes the expected checksums from lists"},
    {Given<&Options::check>, Given<&Options::expected>,
     "--expect does not go with --check, which takes the expected checksums from lists"},
    {Given<&Options::tag>, Given<&Options::related>,
     "--related does not go with --tag, which writes checksum lines"},
    {Given<&Options::tag>, Given<&Options::expected>,
     "--expect does not go with --tag, which writes checksum lines"},
    {Given<&Options::related>, Given<&Options::expected>,
     "--related and --expect do not go together: --expect already names the related checksum "
     "that its value is"},
    {Given<&Options::hexDigits>, Given<&Options::check>,
     "--hex and --check do not go together: --check reads lists of files"},
    {PlainHex, AnyFile, "--hex takes exactly one argument and no FILE beside it"},
    {Given<&Options::check>, AnyFirmwareOption,
     "--check takes none of the firmware image options (--stm32, --ihex, --srec, --range, "
     "--fill, --insert)"},
    {Given<&Options::hexDigits>, AnyFirmwareOption,
     "--hex takes none of the firmware image options (--stm32, --ihex, --srec, --range, "
     "--fill, --insert)"},
    {Given<&Options::stm32>, Given<&Options::tag>,
     "--tag names CRC-32/MPEG-2, which --stm32 does not give"},
    {Given<&Options::stm32>, Given<&Options::related>,
     "--related lists the STM32 word values already; it does not go with --stm32"},
    {Given<&Options::insert>, Given<&Options::related>,
     "--related does not go with --insert, which writes the checksum into a new file"},
    {Given<&Options::insert>, Given<&Options::expected>,
     "--expect does not go with --insert, which writes the checksum into a new file"},
    {Given<&Options::ihex>, Given<&Options::srec>, "--ihex and --srec exclude each other"},
    {Given<&Options::pad>, Missing<&Options::stm32>, "--pad goes with --stm32"},
    {Given<&Options::fill>, NoImage, "--fill goes with --ihex, --srec, --range or --insert"},
    {Given<&Options::insert>, Missing<&Options::output>, "--insert ADDR and -o OUT go together"},
    {Given<&Options::output>, Missing<&Options::insert>, "--insert ADDR and -o OUT go together"},
    {Given<&Options::littleEndian>, Missing<&Options::insert>, "--endian goes with --insert"},
    {Given<&Options::insert>, SeveralFiles, "--insert takes exactly one input file"},
    {Given<&Options::ts>, Given<&Options::section>,
     "--ts reads whole streams and --section one section: give one of them"},
    {Given<&Options::ts>, IdentifyOrTrailer, "--ts takes none of --identify, --crc and --trailer"},
    {Given<&Options::section>, IdentifyOrTrailer,
     "--section takes none of --identify, --crc and --trailer"},
    {Given<&Options::ts>, Given<&Options::hexDigits>,
     "--ts reads streams from files; --hex goes with --section"},
    {Given<&Options::base64>, Missing<&Options::section>, "--base64 goes with --section"},
    {Given<&Options::section>, AnyTsOnlyOption,
     "--packet-size, --pid and --strict go with --ts, not with --section"},
    {AnyTsOnlyOption, Missing<&Options::ts>, "--packet-size, --pid and --strict go with --ts"},
    {Given<&Options::json>, Missing<&Options::ts>, "--json goes with --ts"},
    {Given<&Options::ts>, ChecksumLineOption,
     "--ts takes none of --check, --tag, --related and --expect"},
    {Given<&Options::section>, ChecksumLineOption,
     "--section takes none of --check, --tag, --related and --expect"},
    {Given<&Options::ts>, AnyFirmwareOption,
     "--ts takes none of the firmware image options (--stm32, --ihex, --srec, --range, "
     "--fill, --insert)"},
    {Given<&Options::section>, AnyFirmwareOption,
     "--section takes none of the firmware image options (--stm32, --ihex, --srec, --range, "
     "--fill, --insert)"},
    {Given<&Options::hexDigits>, Given<&Options::base64>,
     "--section takes one section: --hex, --base64 or one FILE"},
    {Given<&Options::section>, SectionAndFile,
     "--section takes one section: --hex, --base64 or one FILE"},
    {Given<&Options::section>, SeveralFiles,
     "--section takes one section: --hex, --base64 or one FILE"},
};

// The reason the options given do not go together, or "" when they do.
std::string_view CombinationProblem(const Options& options) {
    for (const Exclusion& exclusion : kExclusions) {
        if (exclusion.first(options) && exclusion.second(options)) {
            return exclusion.why;
        }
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
            if (std::string problem = row->takeValue(options, name, value); !problem.empty()) {
                return UsageProblem{problem};
            }
        }
        if (options.help || options.version) {
            return options;
        }
    }
    if (const std::string_view problem = CombinationProblem(options); !problem.empty()) {
        return UsageProblem{std::string(problem)};
    }
    if (options.files.empty() && !options.hexDigits && !options.base64) {
        options.files.push_back("-");
    }
    return options;
}
