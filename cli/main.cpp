// quilmar-crc: prints the checksum the Checker shows, for files, standard input or hex digits,
// and checks files against lists of such checksums.
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/commands/check_lists.h"
#include "cli/commands/compare_command.h"
#include "cli/commands/identify_command.h"
#include "cli/commands/input_checksum.h"
#include "cli/commands/live_monitor.h"
#include "cli/commands/section_check.h"
#include "cli/commands/trailer_check.h"
#include "cli/commands/ts_check.h"
#include "cli/input/hex_argument.h"
#include "cli/options/exit_status.h"
#include "cli/options/options.h"
#include "cli/options/usage_text.h"
#include "cli/report/output.h"
#include "cli/report/usage_error.h"
#include "core/crc_engine.h"

#ifdef _WIN32
#include "runtime/win32/utf16.h"
#endif

namespace {

ExitStatus RunOnHex(const Options& options) {
    const HexDigits decoded = DecodeHexDigits(options.hex.front());
    if (decoded.problem != HexProblem::kNone) {
        return UsageError(DescribeHexProblem(options.hex.front(), decoded));
    }
    return ChecksumHexBytes(options, decoded.bytes);
}

ExitStatus Run(const std::vector<std::string>& args) {
    const std::variant<Options, UsageProblem> parsed = ParseOptions(args);
    if (const auto* problem = std::get_if<UsageProblem>(&parsed)) {
        return UsageError(problem->message);
    }
    const Options& options = std::get<Options>(parsed);
    switch (options.command) {
        case Command::kHelp:
            PrintOut(UsageText());
            return ExitStatus::kOk;
        case Command::kVersion:
            // The checksum code that this CPU runs, of every kind, for bug reports and benchmarks.
            PrintOut("quilmar-crc " QUILMAR_VERSION " (" + LiveCrcPaths() + ")\n");
            return ExitStatus::kOk;
        case Command::kTs:
            return WatchesLiveStream(options) ? WatchLiveStream(options)
                                              : CheckTransportStreams(options);
        case Command::kSection:
            return CheckSection(options);
        case Command::kIdentify:
            return IdentifyCrcOfSamples(options);
        case Command::kTrailer:
            return CheckTrailers(options);
        case Command::kCompare:
            return CompareImages(options);
        case Command::kHex:
            return RunOnHex(options);
        case Command::kCheck:
            return OkIf(CheckLists(options));
        case Command::kChecksum:
            return ChecksumFiles(options);
    }
    return ExitStatus::kUsage;
}

// Memory that runs out where no input is to blame ends the program with a reason, not a crash.
int RunAndFinish(const std::vector<std::string>& args) {
    ExitStatus status = ExitStatus::kFailed;
    try {
        status = Run(args);
    } catch (const std::bad_alloc&) {
        ReportMessage("not enough memory");
    }
    FinishOutput();
    return static_cast<int>(status);
}

}  // namespace

#ifdef _WIN32
// Windows hands the arguments over as UTF-16 (the entry that -municode selects), so that every
// name arrives whole, whatever the code page.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        args.push_back(ToUtf8(argv[i]));
    }
    return RunAndFinish(args);
}
#else
int main(int argc, char** argv) {
    return RunAndFinish({argv + 1, argv + argc});
}
#endif
